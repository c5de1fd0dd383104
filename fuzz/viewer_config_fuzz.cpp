// The viewer's configuration reader on any file: the file reader and the line
// function on the same pieces agree, no value outgrows its setting, bindings
// stay within their count, and a line appended after the text still counts.
#include "config_file.h"
#include "fuzz/fuzz_support.h"
#include "viewer/config_reader.h"

namespace {

using hx::viewer::ViewerConfig;

// Equal means the same bindings in the same order and the same value in each setting compared
// below. config_path is not compared, because the harness sets it only on the configuration read
// from the file.
bool SameConfig(const ViewerConfig& a, const ViewerConfig& b) {
  // Equal counts are settled first, so the index i is valid in both lists.
  if (a.bindings.size() != b.bindings.size()) return false;
  for (size_t i = 0; i < a.bindings.size(); ++i) {
    if (a.bindings[i].extension != b.bindings[i].extension ||
        a.bindings[i].command != b.bindings[i].command) {
      return false;
    }
  }
  return a.viewer_program == b.viewer_program && a.editor_command == b.editor_command &&
         a.editor_tag == b.editor_tag && a.tag_editor == b.tag_editor &&
         a.stock_page == b.stock_page && a.open_button == b.open_button &&
         a.close_button == b.close_button && a.custom_commands == b.custom_commands;
}

void CheckCapacities(const ViewerConfig& config) {
  using hx::fuzz::Check;
  const size_t cap = hx::viewer::kSettingCapacity;
  // The bound is strict: a value of exactly cap bytes already fails.
  Check(config.editor_command.size() < cap && config.editor_tag.size() < cap &&
            config.tag_editor.size() < cap && config.stock_page.size() < cap &&
            config.viewer_program.size() < cap,
        "values fit their 64-byte settings");
  for (const std::string& command : config.custom_commands) {
    Check(command.size() < cap, "custom command fits its slot");
  }
  Check(config.bindings.size() <= static_cast<size_t>(hx::kBindingsMax), "at most ten bindings");
  for (const auto& binding : config.bindings) {
    Check(binding.extension.size() < hx::kBindingExtensionCapacity, "extension fits");
    Check(binding.command.size() < cap, "binding command fits");
    Check(!binding.extension.empty() && binding.extension[0] == '.', "extension begins with .");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  std::string_view raw = hx::fuzz::AsText(data, size);

  ViewerConfig from_pieces;
  // All pieces go into one configuration in file order, so a later line can replace what an
  // earlier one set.
  for (const std::string& piece : hx::fuzz::ConfigPieces(raw, hx::kConfigPieceChars)) {
    hx::viewer::ApplyConfigLine(piece, from_pieces);
  }
  // Only this configuration is measured; the SameConfig check below carries the same limits over
  // to the one read from the file.
  CheckCapacities(from_pieces);

  // The raw bytes are written, not the pieces, so ReadConfiguration has to split the lines itself.
  // The write must come before the read, and the name must match config_path.
  hx::fuzz::TempDrive::Get().Write("hxnav.ini", raw);
  ViewerConfig from_file;
  from_file.config_path = "C:\\hxnav.ini";
  hx::viewer::ReadConfiguration(from_file);
  Check(SameConfig(from_file, from_pieces), "file reader and line function agree");

  // Working on a copy keeps from_pieces unchanged as the reference for the empty-line check.
  ViewerConfig appended = from_pieces;
  hx::viewer::ApplyConfigLine("\n", appended);
  Check(SameConfig(appended, from_pieces), "an empty line changes nothing");
  // The leading blank and tab, the capital key and the line end must all leave the value as plain
  // "fuzz.exe", whatever the input had set before.
  hx::viewer::ApplyConfigLine(" \tHXNAV=fuzz.exe\n", appended);
  Check(appended.viewer_program == "fuzz.exe", "a later hxnav= line wins");
  return 0;
}
