// hxcut: reformats a Shift-JIS text file to a column width.
#include "platform.h"
#include "reformatter/hxcut.h"

int main(int argc, char** argv) { return hx::reformatter::RunHxcut(hx::PlatformStart(argc, argv)); }
