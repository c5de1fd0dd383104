// hxlink: checks every button of a hypertext, or lists what links to a page.
#include "common/platform.h"
#include "link_check/hxlink.h"

int main(int argc, char** argv) {
  return hx::link_check::RunHxlink(hx::PlatformStart(argc, argv));
}
