// hxreset: clears the viewer's session history.
#include "platform.h"
#include "session_utils/history_reset.h"

int main(int argc, char** argv) {
  return hx::session_utils::RunHxreset(hx::PlatformStart(argc, argv));
}
