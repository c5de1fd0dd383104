// hxnav: the hypertext viewer.
#include "platform.h"
#include "viewer/startup.h"

int main(int argc, char** argv) { return hx::viewer::RunHxnav(hx::PlatformStart(argc, argv)); }
