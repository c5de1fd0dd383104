// hxcut's configuration reader and command-line words on any input: the file
// reader and the line function agree, a later "width=" line wins, and the
// range check lets through only widths and tab sizes that can be laid out.
// Input: the configuration file, then after a NUL the command-line words
// separated by NULs.
#include "fuzz/fuzz_support.h"
#include "reformatter/options.h"

namespace {

using hx::reformatter::Settings;

constexpr size_t kPieceChars = 127;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  std::vector<std::string_view> parts = hx::fuzz::SplitAtNul(hx::fuzz::AsText(data, size), 16);
  std::string_view raw = parts[0];

  Settings from_pieces;
  for (const std::string& piece : hx::fuzz::ConfigPieces(raw, kPieceChars)) {
    hx::reformatter::ApplyConfigLine(piece, &from_pieces);
  }
  hx::fuzz::TempDrive::Get().Write("hxnav.ini", raw);
  Settings from_file;
  hx::reformatter::ReadConfiguration("C:\\hxnav.ini", &from_file);
  Check(from_file.width == from_pieces.width, "file reader and line function agree");

  Settings appended = from_pieces;
  hx::reformatter::ApplyConfigLine("  WIDTH=33\n", &appended);
  Check(appended.width == 33, "a later width= line wins");

  std::vector<std::string> words(parts.begin() + 1, parts.end());
  Settings settings = from_pieces;
  hx::reformatter::ApplyWords(words, &settings);
  if (hx::reformatter::SettingsInRange(settings)) {
    Check(settings.width >= 1 && settings.tab_size >= 1 && settings.width <= 32767 &&
              settings.tab_size <= 32767,
          "settings in range can be laid out");
  }
  if (!hx::reformatter::WantsHelp(words, settings)) {
    Check(!settings.source.empty() && settings.source[0] != '/', "a run has a source file");
  }
  return 0;
}
