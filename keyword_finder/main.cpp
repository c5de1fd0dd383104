// hxfk: finds a keyword in a set of files and shows the hits as a page.
#include "common/platform.h"
#include "keyword_finder/finder.h"

int main(int argc, char** argv) {
  return hx::finder::RunFinder(hx::PlatformStart(argc, argv));
}
