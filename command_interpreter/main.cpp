// hxcmd: the DOS-style command interpreter.
#include "command_interpreter/hxcmd.h"
#include "platform.h"

int main(int argc, char** argv) {
  return hx::command_interpreter::RunHxcmd(hx::PlatformStart(argc, argv));
}
