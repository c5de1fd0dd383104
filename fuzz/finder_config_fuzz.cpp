// hxfk's configuration reader on any file: the file reader and the text
// function agree, configured names never hold a blank, control or
// double-byte byte, and a result page name is never empty.
#include "fuzz/fuzz_support.h"
#include "keyword_finder/finder_settings.h"

namespace {

using hx::keyword_finder::FinderSettings;

bool Same(const FinderSettings& a, const FinderSettings& b) {
  return a.viewer_program == b.viewer_program && a.result_name == b.result_name &&
         a.reference_name == b.reference_name && a.open_button == b.open_button &&
         a.close_button == b.close_button;
}

bool PlainName(const std::string& name) {
  for (unsigned char c : name) {
    if (c <= 0x20 || c == 0x7F || c >= 0x80) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  std::string_view raw = hx::fuzz::AsText(data, size);

  FinderSettings from_text;
  hx::keyword_finder::ApplyFinderConfig(hx::DosTextDecode(raw), &from_text);
  Check(PlainName(from_text.viewer_program) && PlainName(from_text.result_name) &&
            PlainName(from_text.reference_name),
        "names end at a blank, control or double-byte byte");
  Check(!hx::keyword_finder::EffectiveResultName(from_text).empty(),
        "a result page name is in use");

  hx::fuzz::TempDrive::Get().Write("hxnav.ini", raw);
  FinderSettings from_file;
  hx::keyword_finder::LoadFinderConfig(&from_file);
  Check(Same(from_file, from_text), "file reader and text function agree");
  return 0;
}
