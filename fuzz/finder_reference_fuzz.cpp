// hxfk's reference page and command line on any input. Input: the reference
// page's bytes, then after a NUL the command-line words separated by NULs.
// Checks: the files read from the page are the names of its pieces' buttons,
// each non-empty and without blanks; the request's paths keep their promises;
// a first line of a file is at most 255 characters, ends in one line end
// and never ends inside a double-byte character.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "keyword_finder/command_line.h"
#include "keyword_finder/file_list.h"
#include "keyword_finder/result_lines.h"
#include "listed_name.h"

namespace {

void CheckRequest(const std::vector<std::string>& words) {
  using hx::fuzz::Check;
  hx::keyword_finder::FinderSettings settings;
  hx::keyword_finder::FinderRequest request =
      hx::keyword_finder::ParseFinderCommandLine(words, "C:\\DOC", &settings);
  const std::string& cwd = request.current_directory;
  Check(cwd == "C:\\DOC\\", "current directory ends in one backslash");
  Check(request.result_path.empty() || request.result_path.starts_with(cwd),
        "result page in the current directory");
  if (!request.path_word && request.target_mode == hx::keyword_finder::TargetMode::kFile &&
      !request.directory_part.empty()) {
    Check(
        request.directory_part.back() == '\\' && request.target.starts_with(request.directory_part),
        "the /F directory part is the target up to a backslash");
  }
  if (request.target.find_first_of("*?") != std::string::npos) {
    Check(request.target_wildcard, "a target with a wildcard is a pattern");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hx::fuzz::Check;
  std::vector<std::string_view> parts = hx::fuzz::SplitAtNul(hx::fuzz::AsText(data, size), 16);
  std::string_view page = parts[0];

  // The reference page through the file, against its pieces one by one: a
  // line is read 127 characters at a time.
  std::vector<std::string> names;
  std::string text = hx::DosTextDecode(page);
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    end = std::min(end == std::string::npos ? text.size() : end + 1, pos + 127);
    std::string name =
        hx::keyword_finder::ReferenceButtonName(text.substr(pos, end - pos), '<', '>');
    Check(name.find_first_of(" \t\n") == std::string::npos, "a name holds no blank");
    name = hx::UnquoteName(name).value_or(name);
    if (!name.empty()) names.push_back(name);
    pos = end;
  }
  hx::fuzz::TempDrive::Get().Write("REF.HPT", page);
  hx::keyword_finder::FinderRequest request;
  request.current_directory = "C:\\";
  request.key = "x";
  request.target = "C:\\REF.HPT";
  hx::keyword_finder::FinderSettings settings;
  hx::keyword_finder::FileListSource list(request, settings);
  std::vector<hx::keyword_finder::ListedFile> files;
  hx::keyword_finder::ListedFile file;
  while (list.Next(&file)) files.push_back(file);
  Check(files.size() == names.size(), "one file for each piece with a button");
  for (size_t i = 0; i < names.size() && i < files.size(); ++i) {
    Check(files[i].name == names[i], "files in the page's order");
  }

  // The first line of the page as a listed file shows it.
  std::string first = hx::keyword_finder::FirstLineText(text);
  Check(!first.empty() && first.back() == '\n', "a first line ends in a line end");
  Check(first.size() <= 256, "a first line is at most 255 characters and its line end");
  Check(first.find('\n') == first.size() - 1, "a first line holds one line end");
  if (!text.empty()) {
    std::string shown = first.substr(0, first.size() - 1);
    Check(text.starts_with(shown), "a first line is the start of the text");
    Check(shown.size() == text.size() || text[shown.size()] == '\n' ||
              hx::SjisKindAt(text, shown.size()) != hx::SjisByteKind::kTrail,
          "a cut first line never ends inside a character");
  }

  std::vector<std::string> words(parts.begin() + 1, parts.end());
  CheckRequest(words);
  return 0;
}
