// hxlink: checks every button of a hypertext, or lists what links to a page.
#include "link_check/hxlink.h"
#include "platform.h"

int main(int argc, char** argv) { return hx::link_check::RunHxlink(hx::PlatformStart(argc, argv)); }
