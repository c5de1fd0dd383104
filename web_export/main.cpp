// hxweb: writes a static web site of a hypertext.
#include "platform.h"
#include "web_export/hxweb.h"

int main(int argc, char** argv) { return hx::web_export::RunHxweb(hx::PlatformStart(argc, argv)); }
