// The command lines that the interactive commands build.
#include "viewer/command_building.h"

#include "text_util.h"

namespace hx::viewer {

// The first setting that is not empty decides: editor_tag wins over tag_editor, and with neither
// the line number is dropped.
std::string BuildEditCommand(const ViewerConfig& config, const std::string& page_path,
                             int line_number) {
  const std::string line = std::to_string(line_number);
  const std::string& editor = config.editor_command;
  if (!config.editor_tag.empty()) {
    if (StartsWithFold(config.editor_tag, "tedhx")) {
      return editor + " " + page_path + " -^[J" + line + "^M";
    }
    return editor + " " + page_path + " " + config.editor_tag + line;
  }
  if (!config.tag_editor.empty()) {
    // Here the option stands before the page, and the number follows it without a blank.
    return editor + " " + config.tag_editor + line + " " + page_path;
  }
  return editor + " " + page_path;
}

std::string ReplaceFirstPercent(std::string_view text, std::string_view replacement) {
  const size_t percent = text.find('%');
  if (percent == std::string_view::npos) return std::string(text);
  std::string result(text.substr(0, percent));
  result.append(replacement);
  // The rest is appended unscanned, so a "%" inside the replacement also stays.
  result.append(text.substr(percent + 1));
  return result;
}

std::string SelectCopyFile(std::string_view target) {
  const size_t dot = target.find('.');
  if (dot == std::string_view::npos) return std::string(kNoCopyFile);
  // Searches backwards from the first dot: in "copy a b.txt c" the dot is at 8 and the blank at 6,
  // so the result is "b.txt c", including what follows the name.
  const size_t blank = target.rfind(' ', dot);
  return std::string(target.substr(blank == std::string_view::npos ? 0 : blank + 1));
}

}  // namespace hx::viewer
