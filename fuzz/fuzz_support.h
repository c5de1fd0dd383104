// Helpers shared by the fuzz targets: a failing check that names itself, the
// piece splitting of the configuration readers, the walk that tells whether a
// text ends inside a double-byte character, and a temporary drive C.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dos_text.h"
#include "sjis.h"

namespace hx::fuzz {

/// Ends the run with a message when an invariant does not hold; libFuzzer
/// keeps the input that did it.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

/// Splits `text` at its NUL bytes (at most `max_parts` parts; the last one
/// keeps the rest, NULs included).
inline std::vector<std::string_view> SplitAtNul(std::string_view text, size_t max_parts) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < max_parts) {
    size_t nul = text.find('\0');
    if (nul == std::string_view::npos) break;
    parts.push_back(text.substr(0, nul));
    text.remove_prefix(nul + 1);
  }
  parts.push_back(text);
  return parts;
}

/// The pieces a text-mode reader with an fgets-like read of `max_chars`
/// characters delivers for the file bytes `raw`: each piece ends after its
/// "\n" or after `max_chars` characters.
inline std::vector<std::string> ConfigPieces(std::string_view raw, size_t max_chars) {
  std::string text = DosTextDecode(raw);
  std::vector<std::string> pieces;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    end = end == std::string::npos ? text.size() : end + 1;
    if (end - pos > max_chars) end = pos + max_chars;
    pieces.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return pieces;
}

/// True when `s` ends with a lead byte whose second byte should have followed:
/// the last byte is a lead by the walk from the start of `s`.
inline bool EndsInsideCharacter(std::string_view s) {
  return !s.empty() && IsSjisLead(static_cast<unsigned char>(s.back())) &&
         SjisKindAt(s, s.size() - 1) == SjisByteKind::kLead;
}

/// `text` made well-formed Shift-JIS: a lead byte without a possible second
/// byte after it (or before a line end) becomes "?".
inline std::string WellFormedSjis(std::string_view text) {
  std::string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    if (!IsSjisLead(static_cast<unsigned char>(out[i]))) continue;
    if (i + 1 < out.size() && IsSjisTrail(static_cast<unsigned char>(out[i + 1]))) {
      ++i;
    } else {
      out[i] = '?';
    }
  }
  return out;
}

/// A temporary folder that stands for drive C for the whole run: HXDRIVES,
/// HOME and HXNAV ("C:\hxnav.ini") point there; the targets name its files
/// by absolute DOS paths, so the working folder stays where libFuzzer reads
/// its inputs. Made once, in the LLVMFuzzerInitialize of fuzz_support.cpp
/// (a target that uses the drive links it), so no target ever touches the
/// real home folder.
class TempDrive {
 public:
  static TempDrive& Get();
  /// Host path of a name in the root of drive C.
  std::string HostPath(std::string_view name) const { return root_ + "/" + std::string(name); }
  void Write(std::string_view name, std::string_view bytes) const;
  /// The file's bytes; `exists` tells whether it was there.
  std::string Read(std::string_view name, bool* exists) const;
  void Remove(std::string_view name) const;

 private:
  TempDrive();
  std::string root_;
};

}  // namespace hx::fuzz
