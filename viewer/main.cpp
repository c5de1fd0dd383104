// hxnav: the hypertext viewer.
#include "common/platform.h"
#include "viewer/startup.h"

int main(int argc, char** argv) {
  return hx::viewer::RunViewer(hx::PlatformStart(argc, argv));
}
