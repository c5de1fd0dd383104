// hxreset: clears the viewer's session history. Words on the command line are ignored.
#include "common/platform.h"
#include "session_utils/history_reset.h"

int main(int argc, char** argv) {
  hx::PlatformStart(argc, argv);
  return hx::session_utils::RunHxreset();
}
