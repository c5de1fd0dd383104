// The DOS form of host names on any bytes: host -> DOS -> host gives back the
// very bytes, and a word for our own programs reads back as the same DOS
// form; the name shown in a UTF-8 page is valid UTF-8 and reads back as
// the same DOS form; the conversions never crash on any DOS-form input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "encoding.h"
#include "name_escape.h"
#include "text.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("LANG", "C.UTF-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  hx::ResetHostEncodingForTesting();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string dos = hx::DosFormFromUtf8(input, hx::kHostNameRules);
  if (hx::Utf8FromDosForm(dos) != input) abort();
  // Handed to one of our own programs, the name keeps its escapes and reads
  // back as the very same DOS form: it is decoded once, by the program.
  if (hx::FromHostEncoding(hx::ToOwnProgramWord(dos)) != dos) abort();
  // The name written into a UTF-8 page is valid UTF-8 through and through.
  const std::string shown = hx::NameForPage(dos, hx::TextEncoding::kUtf8);
  for (size_t i = 0; i < shown.size();) {
    const size_t length = hx::Utf8SequenceLength(shown, i);
    if (length == 0) abort();
    i += length;
  }
  // A name read back from that page is the same DOS form, unless the host
  // name held an escape's text of its own ("&#x0026;" stays in the page).
  if (input.find('&') == std::string_view::npos &&
      hx::NameFromText(hx::TextEncoding::kUtf8, shown) != dos)
    abort();
  hx::Utf8FromDosForm(input);
  hx::NameForPage(input, hx::TextEncoding::kUtf8);
  hx::ConvertForPage(hx::TextEncoding::kShiftJis, input, hx::TextEncoding::kUtf8);
  hx::FitsShiftJis(hx::TextEncoding::kShiftJis, input);
  return 0;
}
