// shiftwait: ends once no Shift key is held.
#include "platform.h"
#include "session_utils/shift_wait.h"

int main(int argc, char** argv) {
  return hx::session_utils::RunShiftwait(hx::PlatformStart(argc, argv));
}
