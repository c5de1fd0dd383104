// hxtree's configuration reader on any file: the file reader and the line
// function agree on the same pieces, values never hold a line end or exceed
// a piece, and a line appended after the text still counts.
#include "dir_tree/tree_settings.h"
#include "fuzz/fuzz_support.h"

namespace {

using hx::dir_tree::TreeSettings;

constexpr size_t kPieceChars = 255;

bool Same(const TreeSettings& a, const TreeSettings& b) {
  return a.open_button == b.open_button && a.close_button == b.close_button &&
         a.page_path == b.page_path && a.viewer == b.viewer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  std::string_view raw = hx::fuzz::AsText(data, size);

  TreeSettings from_pieces;
  for (const std::string& piece : hx::fuzz::ConfigPieces(raw, kPieceChars)) {
    hx::dir_tree::ApplyTreeConfigLine(piece, from_pieces);
  }
  for (const std::string* value : {&from_pieces.page_path, &from_pieces.viewer}) {
    Check(value->find('\n') == std::string::npos, "a value holds no line end");
    Check(value->size() <= kPieceChars, "a value is no longer than a piece");
  }

  hx::fuzz::TempDrive::Get().Write("hxnav.ini", raw);
  TreeSettings from_file;
  hx::dir_tree::ReadTreeConfig(from_file);
  Check(Same(from_file, from_pieces), "file reader and line function agree");

  TreeSettings appended = from_pieces;
  hx::dir_tree::ApplyTreeConfigLine("\tHXTREE=list.hpt\n", appended);
  Check(appended.page_path == "list.hpt", "a later hxtree= line wins");
  Check(appended.viewer == from_pieces.viewer, "another key's line leaves the viewer");
  return 0;
}
