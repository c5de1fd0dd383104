// hxmove: copies or moves the files that the buttons of a page name.
#include "platform.h"
#include "tag_mover/hxmove.h"

int main(int argc, char** argv) { return hx::tag_mover::RunHxmove(hx::PlatformStart(argc, argv)); }
