// hxtl: writes the tree of page titles of a hypertext and shows it.
#include "platform.h"
#include "title_tree/hxtl.h"

int main(int argc, char** argv) { return hx::title_tree::RunHxtl(hx::PlatformStart(argc, argv)); }
