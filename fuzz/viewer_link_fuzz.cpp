// Button extraction and the link's command line on any line. Input: two
// button characters, then the line; after a NUL, a current directory.
// Checks: the count taken fits the line, an extracted target has no blank
// at its end, only "*" or a backslash makes it relative, and the command
// line always ends with the (resolved) target; a quoted file name stays one
// quoted word, made absolute.
#include <optional>
#include <string>

#include "button.h"
#include "fuzz/fuzz_support.h"
#include "listed_name.h"
#include "viewer/link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  if (size < 2) return 0;
  std::string_view input = hx::fuzz::AsText(data, size);
  const char open = input[0], close = input[1];
  std::vector<std::string_view> parts = hx::fuzz::SplitAtNul(input.substr(2), 2);
  std::string_view line = parts[0];
  std::string directory = parts.size() > 1 ? std::string(parts[1]) : "\\DOC";

  hx::ButtonTarget target;
  target.text = "previous";
  target.relative = true;
  int taken = hx::ExtractButton(line, open, close, &target);
  Check(taken >= 0 && static_cast<size_t>(taken) <= line.size(), "count taken fits the line");
  // (An ideographic space becomes two blanks, so a blank button character
  // can be found where the line holds none.)
  if (line.find(open) == std::string_view::npos && open != ' ') {
    Check(taken == 0 && target.text == "previous", "no button keeps the previous target");
  }
  if (taken == 0) return 0;
  Check(target.text.size() <= line.size(), "target no longer than the line");
  if (close != ' ') {
    Check(target.text.empty() || target.text.back() != ' ', "no blank at the target's end");
  }
  const std::string& text = target.text;
  if (target.relative) {
    Check(line.find('*') != std::string_view::npos || line.find('\\') != std::string_view::npos,
          "only a * or a backslash marks a target relative");
  }

  hx::viewer::ViewerConfig config;
  config.bindings.push_back({".txt", "vz.com"});
  std::string command = hx::viewer::LinkCommandLine(target, config, 'C', directory);
  if (hx::UnquoteName(std::string_view(text).substr(0, text.find(' ')))) {
    // A quoted name: nothing, or its program, binding or viewer with one
    // absolute name as the only word that is no start line, quoted again
    // where it needs it.
    if (command.empty()) return 0;
    std::string_view rest = command;
    for (std::string_view lead : {"vz.com ", "hxnav.exe "})
      if (rest.substr(0, lead.size()) == lead) rest.remove_prefix(lead.size());
    std::string_view word = rest.substr(0, rest.find(' '));
    std::optional<std::string> name = hx::UnquoteName(word);
    Check(name.has_value() || !hx::NeedsQuotedName(word), "the name stays one word");
    const std::string path = name.value_or(std::string(word));
    Check(path.size() >= 2 && path[1] == ':', "the quoted name is made absolute");
    return 0;
  }
  std::string resolved = text;
  if (target.relative) {
    std::string prefix = "C:" + directory + "\\";
    resolved = prefix + text;
    if (hx::SjisFind(text, '\\') == std::string::npos) resolved += "\\start.hpt";
    if (hx::NeedsQuotedName(directory)) {
      // A folder that would split the path: the target's first word, made
      // absolute, stands quoted as one name; the words after it follow.
      const size_t blank = resolved.find(' ', prefix.size());
      const std::string after = blank == std::string::npos ? "" : resolved.substr(blank);
      Check(command.ends_with(after), "the words after the first follow it");
      std::string_view head = std::string_view(command).substr(0, command.size() - after.size());
      head.remove_prefix(head.rfind(' ') == std::string_view::npos ? 0 : head.rfind(' ') + 1);
      Check(hx::UnquoteName(head) == resolved.substr(0, blank), "the first word stays one name");
      return 0;
    }
    Check(command.find(prefix) != std::string::npos, "a relative target is resolved");
  }
  Check(command.size() >= resolved.size() &&
            command.compare(command.size() - resolved.size(), resolved.size(), resolved) == 0,
        "the command line ends with the target");
  Check(command == resolved || command == "vz.com " + resolved ||
            command == config.viewer_program + " " + resolved,
        "the command line is the target, a binding's or the viewer's");
  return 0;
}
