// hxlink's command line and configuration lines on any input: the first
// NUL-separated part is configuration text, the rest the words. Checks: "/B"
// alone is the only usage error and always reported; a check always has a
// start page; the words are taken as they are; bindings stay within their
// count and capacities; an output page is always named; the button
// characters come only from a "button=" line.
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "link_check/link_request.h"
#include "text_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  const std::vector<std::string_view> parts = hx::fuzz::SplitAtNul(hx::fuzz::AsText(data, size), 8);
  hx::link_check::HxlinkSettings settings;
  bool has_button_line = false;
  for (const std::string& piece : hx::fuzz::ConfigPieces(parts[0], 4096)) {
    const std::string line = piece.substr(0, piece.find('\n'));
    has_button_line = has_button_line || hx::StartsWithFold(line, "button=");
    hx::link_check::ApplyHxlinkConfigLine(line, &settings);
  }
  Check(settings.link.bindings.size() <= static_cast<size_t>(hx::kBindingsMax), "ten bindings");
  for (const hx::ExtensionBinding& binding : settings.link.bindings) {
    Check(binding.extension.size() < hx::kBindingExtensionCapacity, "extension fits");
    Check(binding.command.size() < hx::kBindingCommandCapacity, "command fits");
    Check(binding.extension.starts_with('.'), "an extension begins with its dot");
  }
  Check(!settings.output_page.empty(), "an output page is named");
  if (!has_button_line) {
    Check(settings.link.open_button == '<' && settings.link.close_button == '>',
          "button characters change only through button=");
  }

  const std::vector<std::string> words(parts.begin() + 1, parts.end());
  const hx::link_check::LinkRequest request = hx::link_check::ParseLinkWords(words);
  const bool slash_b = !words.empty() && hx::EqualsFold(words[0], "/B");
  Check(request.links_here == slash_b, "/B and only /B asks what links here");
  Check(request.usage_error == (slash_b && (words.size() < 2 || words[1].empty())),
        "/B without a page is the one usage error");
  if (!request.links_here) {
    Check(words.empty() || words[0].empty() ? request.start == hx::link_check::kDefaultStartPage
                                            : request.start == words[0],
          "the start page is the first word as it is, else start.hpt");
    Check(request.output == (words.size() >= 2 ? words[1] : std::string()),
          "the output page is the second word as it is");
  } else if (!request.usage_error) {
    Check(request.page == words[1], "the page is the word after /B");
    Check(request.start == (words.size() >= 3 ? words[2] : std::string()), "then the start page");
  }
  return 0;
}
