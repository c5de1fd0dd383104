// shiftwait: ends once no Shift key is held. Words on the command line are ignored.
#include "common/platform.h"
#include "session_utils/shift_wait.h"

int main(int argc, char** argv) {
  hx::PlatformStart(argc, argv);
  return hx::session_utils::RunShiftwait();
}
