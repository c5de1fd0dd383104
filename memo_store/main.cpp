// hxplus: stores a file in the memo box and appends its line to the memo index.
#include "memo_store/hxplus.h"
#include "platform.h"

int main(int argc, char** argv) { return hx::memo_store::RunHxplus(hx::PlatformStart(argc, argv)); }
