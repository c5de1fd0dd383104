// hxtree: lists a directory (tree) as a page and opens it in the viewer.
#include "dir_tree/hxtree.h"
#include "platform.h"

int main(int argc, char** argv) { return hx::dir_tree::RunHxtree(hx::PlatformStart(argc, argv)); }
