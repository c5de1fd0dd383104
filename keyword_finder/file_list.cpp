// Building the file list.
#include "keyword_finder/file_list.h"

#include <algorithm>
#include <optional>

#include "console.h"
#include "dos_file.h"
#include "listed_name.h"
#include "text_util.h"

namespace hx::keyword_finder {
namespace {

// "\n指定のファイルはありません。"
constexpr const char* kNoMatchingFile =
    "\n\x8Ew\x92\xE8\x82\xCC\x83t\x83@\x83"
    "C\x83\x8B\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9"
    "\x82\xF1\x81"
    "B";
// "参照ファイル %s が見つかりません"
constexpr const char* kReferenceNotFound =
    "\x8EQ\x8F\xC6\x83t\x83@\x83"
    "C\x83\x8B %s \x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC"
    "\x82\xB9\x82\xF1";

// "参照ファイル %s は普通のファイルではありません"
constexpr const char* kReferenceNotRegular =
    "\x8e\x51\x8f\xc6\x83\x74\x83\x40\x83\x43\x83\x8b %s \x82\xcd\x95\x81\x92\xca\x82\xcc"
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";
// "参照ファイル %s が読めません"
constexpr const char* kReferenceUnreadable =
    "\x8e\x51\x8f\xc6\x83\x74\x83\x40\x83\x43\x83\x8b %s \x82\xaa\x93\xc7\x82\xdf\x82\xdc"
    "\x82\xb9\x82\xf1";

// The message of a reference page that cannot be opened, as the case is.
const char* ReferenceRefusedFormat(const std::string& path) {
  switch (WhyNotReadable(path)) {
    case ReadRefusal::kMissing: return kReferenceNotFound;
    case ReadRefusal::kNotRegularFile: return kReferenceNotRegular;
    case ReadRefusal::kCannotRead: break;
  }
  return kReferenceUnreadable;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A reference page is read 127 characters at a time: each piece counts as a
// line of its own, so a second button that lands in a later piece of a long
// line names a file too.
constexpr size_t kReferencePieceChars = 127;

}  // namespace

// The closing character is looked for after the opening one, so "> before <" gives nothing, and
// two equal characters can form a pair. In "2k< MEMO.TXT >" the text between is " MEMO.TXT ",
// which loses its leading blank and is cut at the next one.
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

// A wildcard target without a path word is a /F pattern that picks the files in which the key is
// searched, so that is no listing even if the key has wildcards too.
bool IsListingRun(const FinderRequest& request) {
  bool key_wildcard = request.key_wildcard || request.target_wildcard;
  return key_wildcard && (!request.target_wildcard || request.path_word);
}

// Keeps references to both arguments, so they must outlive the source. Wildcards decide before the
// target mode: with the key *.TXT the reference page is not opened, although the mode may still be
// kReference.
FileListSource::FileListSource(const FinderRequest& request, const FinderSettings& settings)
    : request_(request), settings_(settings) {
  if (request.key_wildcard || request.target_wildcard) {
    kind_ = Kind::kPattern;
  } else if (request.target_mode == TargetMode::kReference) {
    kind_ = Kind::kReference;
  } else {
    kind_ = Kind::kOneFile;
  }
}

ListedFile FileListSource::Found(std::string_view name, uint32_t read_index) const {
  ListedFile file;
  FillFound(name, read_index, &file);
  return file;
}

void FileListSource::FillFound(std::string_view name, uint32_t read_index, ListedFile* file) const {
  // Assigned, so that the strings of a reused ListedFile keep their room.
  file->open_path.assign(prefix_).append(name);
  file->name.assign(file->open_path);
  // Names without any dot get one, so that the viewer opens them as pages
  // and does not run them as commands.
  if (file->open_path.find('.') == std::string::npos) file->name.push_back('.');
  file->read_index = read_index;
  file->finder = &finder_;
  file->found_name_at = static_cast<uint32_t>(prefix_.size());
}

DosFile::ReadOpen OpenListedFile(const ListedFile& listed, DosFile* file, long* size) {
  if (listed.finder == nullptr) return file->OpenRegular(listed.open_path, size);
  return file->OpenFound(*listed.finder,
                         std::string_view(listed.open_path).substr(listed.found_name_at),
                         listed.open_path, size);
}

bool FileListSource::FileOf(std::string_view name, uint32_t read_index, ListedFile* file) const {
  FillFound(name, read_index, file);
  return !IsReferencePage(*file);
}

bool FileListSource::Start(const EachRead& each_read) {
  started_ = true;
  switch (kind_) {
    case Kind::kPattern: {
      const std::string& pattern = IsListingRun(request_) ? request_.key : request_.target;
      bool with_directory = request_.path_word || request_.target_mode == TargetMode::kFile;
      prefix_ = with_directory ? request_.directory_part : "";
      DosDirEntry entry;
      if (finder_.First(pattern, kAttrReadOnly, &entry, each_read)) {
        first_ = Found(entry.name, finder_.ReadIndex());
        has_first_ = true;
        CountFound();
      } else {
        ConsoleWrite(kNoMatchingFile);
        ConsoleWrite("\n---------- Hit any key :");
      }
      break;
    }
    case Kind::kReference:
      if (!reference_.Open(request_.target)) {
        ConsolePrintf(ReferenceRefusedFormat(request_.target), request_.target.c_str());
        ConsoleReadChar();
        break;
      }
      has_first_ = NextReferenceName(&first_);
      break;
    case Kind::kOneFile:
      first_ = {request_.target, request_.target};
      has_first_ = true;
      ended_ = true;
      break;
  }
  if (!has_first_) ended_ = true;
  return has_first_;
}

void FileListSource::CountFound() {
  const size_t found = finder_.FoundCount();
  // Only a name of the reference page's length, with the dot that a name
  // without one is given or without, can be it: the others are never
  // looked at, so that a long list costs one pass over the name lengths.
  const size_t length = settings_.reference_name.size();
  for (uint32_t read_index = 0; read_index < found; ++read_index) {
    const std::string_view name = finder_.FoundName(read_index);
    const size_t shown = prefix_.size() + name.size();
    if (length != shown && length != shown + 1) continue;
    if (!IsReferencePage(Found(name, read_index))) continue;
    for (size_t position = 0; position < found; ++position) {
      if (finder_.ReadIndexAt(position) == read_index) left_out_.push_back(position);
    }
  }
  std::sort(left_out_.begin(), left_out_.end());
  count_ = found - left_out_.size();
}

void FileListSource::FileAt(uint64_t seq, ListedFile* file) const {
  size_t position = static_cast<size_t>(seq);
  for (size_t left_out : left_out_) {
    if (left_out > position) break;
    ++position;
  }
  const uint32_t read_index = finder_.ReadIndexAt(position);
  FillFound(finder_.FoundName(read_index), read_index, file);
}

bool FileListSource::NextReferenceName(ListedFile* file) {
  while (reference_.ReadPiece(&piece_, kReferencePieceChars)) {
    std::string name = ReferenceButtonName(piece_, settings_.open_button, settings_.close_button);
    if (std::optional<std::string> unquoted = UnquoteName(name)) name = std::move(*unquoted);
    if (!name.empty()) {
      // Assigned, so that the strings of a reused ListedFile keep their room.
      file->open_path = name;
      file->name = std::move(name);
      file->read_index = ListedFile::kNotRead;
      file->finder = nullptr;
      return true;
    }
  }
  reference_.Close();
  return false;
}

bool FileListSource::Fetch(ListedFile* file) {
  if (ended_) return false;
  if (kind_ == Kind::kPattern) {
    DosDirEntry entry;
    if (finder_.Next(&entry)) {
      *file = Found(entry.name, finder_.ReadIndex());
      return true;
    }
  } else if (kind_ == Kind::kReference && NextReferenceName(file)) {
    return true;
  }
  ended_ = true;
  return false;
}

bool FileListSource::IsReferencePage(const ListedFile& file) const {
  return !settings_.reference_name.empty() && EqualsFold(file.name, settings_.reference_name);
}

// Runs Start if the caller has not. Can return false although Start returned true, when the
// reference page was the one file found.
bool FileListSource::Next(ListedFile* file) {
  if (!started_ && !Start()) return false;
  if (has_first_) {
    has_first_ = false;
    if (!IsReferencePage(first_)) {
      *file = std::move(first_);
      return true;
    }
  }
  while (Fetch(file)) {
    if (!IsReferencePage(*file)) return true;
  }
  return false;
}

}  // namespace hx::keyword_finder
