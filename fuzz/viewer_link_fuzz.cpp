// Button extraction and the link's command line on any line. Input: two
// button characters, then the line; after a NUL, a current directory.
// Checks: the count taken fits the line, an extracted target has no blank
// at its end, only "*" or a backslash makes it relative, and the command
// line always ends with the (resolved) target; a quoted file name stays one
// quoted word, made absolute.
#include <optional>
#include <string>

#include "common/listed_name.h"
#include "fuzz/fuzz_support.h"
#include "button.h"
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
    // quoted absolute name as the only word that is no start line.
    if (command.empty()) return 0;
    std::string_view rest = command;
    for (std::string_view lead : {"vz.com ", "hxnav.exe "})
      if (rest.substr(0, lead.size()) == lead) rest.remove_prefix(lead.size());
    std::optional<std::string> name = hx::UnquoteName(rest.substr(0, rest.find(' ')));
    Check(name.has_value(), "the quoted name stays one quoted word");
    Check(name->size() >= 2 && (*name)[1] == ':', "the quoted name is made absolute");
    return 0;
  }
  std::string resolved = text;
  if (target.relative) {
    std::string prefix = "C:" + directory + "\\";
    Check(command.find(prefix) != std::string::npos, "a relative target is resolved");
    resolved = prefix + text;
    if (hx::SjisFind(text, '\\') == std::string::npos) resolved += "\\start.hpt";
  }
  Check(command.size() >= resolved.size() &&
            command.compare(command.size() - resolved.size(), resolved.size(), resolved) == 0,
        "the command line ends with the target");
  Check(command == resolved || command == "vz.com " + resolved ||
            command == config.viewer_program + " " + resolved,
        "the command line is the target, a binding's or the viewer's");
  return 0;
}
