// The overwrite question, in Shift-JIS; each Japanese text is shown in the
// comment above its bytes.
#include "overwrite_question.h"

#include "console.h"
#include "dos_file.h"
#include "keys.h"

namespace hx {
namespace {

// "\n\n\a%s がすでにあります。オーバーライトするなら=(CR)"
constexpr char kOverwriteFormat[] =
    "\n\n\a%s \x82\xaa\x82\xb7\x82\xc5\x82\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42\x83\x49"
    "\x81\x5b\x83\x6f\x81\x5b\x83\x89\x83\x43\x83\x67\x82\xb7\x82\xe9\x82\xc8\x82\xe7=(CR)";
// "\n中止なら=その他のキー\n"
constexpr char kOverwriteCancel[] =
    "\n\x92\x86\x8e\x7e\x82\xc8\x82\xe7=\x82\xbb\x82\xcc\x91\xbc\x82\xcc\x83\x4c\x81\x5b\n";

}  // namespace

bool AskOverwrite(const std::string& output_page) {
  const int attributes = DosGetAttributes(output_page);
  if (attributes < 0 || (attributes & kAttrReadOnly)) return true;
  ConsolePrintf(kOverwriteFormat, output_page.c_str());
  ConsoleWrite(kOverwriteCancel);
  return ConsoleReadChar() == keycode::kEnter;
}

}  // namespace hx
