// Building the file list.
#include "keyword_finder/file_list.h"

#include "common/console.h"
#include "common/dos_file.h"
#include "common/listed_name.h"

namespace hx::keyword_finder {
namespace {

// "\n指定のファイルはありません。"
constexpr const char* kNoMatchingFile =
    "\n\x8Ew\x92\xE8\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
    "\x82\xF1\x81" "B";
// "参照ファイル %s が見つかりません"
constexpr const char* kReferenceNotFound =
    "\x8EQ\x8F\xC6\x83t\x83@\x83" "C\x83\x8B %s \x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC"
    "\x82\xB9\x82\xF1";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Names without any dot get one, so that the viewer opens them as pages and
// does not run them as commands.
ListedFile FoundFile(const std::string& path) {
  if (path.find('.') == std::string::npos) return {path + '.', path};
  return {path, path};
}

std::vector<ListedFile> FindPatternFiles(const std::string& pattern, const std::string& prefix) {
  std::vector<ListedFile> files;
  DosFinder finder;
  DosDirEntry entry;
  for (bool found = finder.First(pattern, kAttrReadOnly, &entry); found;
       found = finder.Next(&entry)) {
    files.push_back(FoundFile(prefix + entry.name));
  }
  return files;
}

std::vector<ListedFile> ReadReferencePage(const FinderRequest& request,
                                          const FinderSettings& settings) {
  std::vector<ListedFile> files;
  TextReader reader;
  if (!reader.Open(request.target)) {
    ConsolePrintf(kReferenceNotFound, request.target.c_str());
    ConsoleReadChar();
    return files;
  }
  std::string line;
  while (reader.ReadLine(&line)) {  // whole lines, so that no button is split
    std::string name = ReferenceButtonName(line, settings.open_button, settings.close_button);
    name = UnquoteName(name).value_or(name);
    if (!name.empty()) files.push_back({name, name});
  }
  reader.Close();
  return files;
}

}  // namespace

std::string ReferenceButtonName(std::string_view line, char open, char close) {
  size_t start = line.find(open);
  if (start == std::string_view::npos) return std::string();
  ++start;
  size_t end = line.find(close, start);
  if (end == std::string_view::npos) return std::string();
  std::string_view text = line.substr(start, end - start);
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  size_t blank = 0;
  while (blank < text.size() && !IsBlank(text[blank])) ++blank;
  return std::string(text.substr(0, blank));
}

bool IsListingRun(const FinderRequest& request) {
  bool key_wildcard = request.key_wildcard || request.target_wildcard;
  return key_wildcard && (!request.target_wildcard || request.path_word);
}

FileList BuildFileList(const FinderRequest& request, const FinderSettings& settings) {
  FileList list;
  bool key_wildcard = request.key_wildcard || request.target_wildcard;
  if (key_wildcard) {
    const std::string& pattern = IsListingRun(request) ? request.key : request.target;
    bool with_directory = request.path_word || request.target_mode == TargetMode::kFile;
    list.files = FindPatternFiles(pattern, with_directory ? request.directory_part : "");
    if (list.files.empty()) {
      ConsoleWrite(kNoMatchingFile);
      ConsoleWrite("\n---------- Hit any key :");
      list.status = FileListStatus::kNoFile;
    }
  } else if (request.target_mode == TargetMode::kReference) {
    list.files = ReadReferencePage(request, settings);
    if (list.files.empty()) list.status = FileListStatus::kNoFile;
  } else {
    list.files.push_back({request.target, request.target});
  }
  return list;
}

}  // namespace hx::keyword_finder
