// CP932 <-> UTF-8 through iconv, and the host's encoding test.
#include "encoding.h"

#include <langinfo.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "iconv_run.h"
#include "name_escape.h"
#include "text_util.h"

namespace hx {
namespace {

std::atomic<int> g_host_utf8{-1};  // -1 not yet known

bool NamesUtf8(const char* codeset) {
  std::string folded = ToUpperAscii(codeset);
  return folded.find("UTF-8") != std::string::npos || folded.find("UTF8") != std::string::npos;
}

bool DetectHostUtf8() {
  if (setlocale(LC_CTYPE, "") != nullptr) return NamesUtf8(nl_langinfo(CODESET));
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = getenv(name);
    if (value != nullptr && *value != '\0') return NamesUtf8(value);
  }
  return false;
}

// One converter per direction and thread (a converter holds state, so
// threads never share one); the shift state is reset before each use.
iconv_t Converter(bool to_utf8) {
  thread_local IconvPair converters("UTF-8", "CP932");
  return to_utf8 ? converters.forward : converters.back;
}

// Converts `in`; an unconvertible byte is copied as it is (keep_invalid) or
// ends the conversion with failure.
bool Convert(bool to_utf8, std::string_view in, std::string* out, bool keep_invalid) {
  // ASCII is the same in both: most names need no converter.
  if (IsAsciiText(in)) {
    out->assign(in);
    return true;
  }
  iconv_t cd = Converter(to_utf8);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    if (!keep_invalid) return false;
    out->assign(in);
    return true;
  }
  return IconvRun(cd, in, out, keep_invalid);
}

}  // namespace

bool HostIsUtf8() {
  if (g_host_utf8 < 0) g_host_utf8 = DetectHostUtf8() ? 1 : 0;
  return g_host_utf8 == 1;
}

void ResetHostEncodingForTesting() { g_host_utf8 = -1; }

bool Cp932ToUtf8(std::string_view in, std::string* out, bool keep_invalid) {
  return Convert(true, in, out, keep_invalid);
}

bool Utf8ToCp932(std::string_view in, std::string* out, bool keep_invalid) {
  // CP932 holds no character beyond U+FFFF, but the converter drops some of
  // them (U+E0000-U+E007F) without a word: each four-byte sequence is taken
  // as one it cannot hold, so nothing is ever lost.
  size_t four = in.find_first_of("\xF0\xF1\xF2\xF3\xF4");
  if (four == std::string_view::npos) return Convert(false, in, out, keep_invalid);
  if (!keep_invalid) return false;
  out->clear();
  std::string piece;
  while (four != std::string_view::npos) {
    Convert(false, in.substr(0, four), &piece, true);
    *out += piece;
    out->push_back(in[four]);
    in.remove_prefix(four + 1);
    four = in.find_first_of("\xF0\xF1\xF2\xF3\xF4");
  }
  Convert(false, in, &piece, true);
  *out += piece;
  return true;
}

std::string ToHostEncoding(std::string_view cp932) {
  if (!HostIsUtf8()) return std::string(cp932);
  return Utf8FromDosForm(cp932);
}

std::string ToOwnProgramWord(std::string_view dos) {
  if (!HostIsUtf8()) return std::string(dos);
  std::string host;
  Cp932ToUtf8(dos, &host, true);
  return host;
}

std::string FromHostEncoding(std::string_view host) {
  if (!HostIsUtf8()) return std::string(host);
  return DosFormFromUtf8(host, kHostWordRules);
}

std::string FromHostName(std::string_view host_name) {
  if (!HostIsUtf8()) return std::string(host_name);
  return DosFormFromUtf8(host_name, kHostNameRules);
}

}  // namespace hx
