// hxfk: finds a keyword in a set of files and shows the hits as a page.
#include "keyword_finder/hxfk.h"
#include "platform.h"

int main(int argc, char** argv) {
  return hx::keyword_finder::RunHxfk(hx::PlatformStart(argc, argv));
}
