// hxplus's configuration reader on any file: the file reader and the line
// function agree on the same pieces, the memo index path holds no control
// byte, and comment lines change nothing.
#include "fuzz/fuzz_support.h"
#include "memo_store/memo_settings.h"

namespace {

using hx::memo_store::MemoSettings;

constexpr size_t kPieceChars = 127;

bool Same(const MemoSettings& a, const MemoSettings& b) {
  return a.index_path == b.index_path && a.index_style == b.index_style &&
         a.open_button == b.open_button && a.close_button == b.close_button;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  std::string_view raw = hx::fuzz::AsText(data, size);

  MemoSettings from_pieces;
  for (const std::string& piece : hx::fuzz::ConfigPieces(raw, kPieceChars)) {
    hx::memo_store::ApplyMemoConfigLine(piece, from_pieces);
    MemoSettings commented = from_pieces;
    hx::memo_store::ApplyMemoConfigLine(" ;" + piece, commented);
    Check(Same(commented, from_pieces), "a comment line changes nothing");
  }
  for (unsigned char c : from_pieces.index_path) {
    Check(c >= 0x20, "the index path ends at a control byte");
  }
  Check(from_pieces.index_path.size() < kPieceChars, "the index path fits a piece");

  hx::fuzz::TempDrive::Get().Write("hxnav.ini", raw);
  MemoSettings from_file;
  Check(hx::memo_store::ReadMemoConfig(from_file), "the configuration file opens");
  Check(Same(from_file, from_pieces), "file reader and line function agree");
  return 0;
}
