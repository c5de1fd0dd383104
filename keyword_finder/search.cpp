// The search over the file list and the writing of the result page.
#include "keyword_finder/search.h"

#include <cstring>
#include <memory>

#include "common/console.h"
#include "common/dos_file.h"
#include "common/dos_text.h"
#include "common/text_util.h"
#include "keyword_finder/file_list.h"
#include "keyword_finder/hit_scanner.h"
#include "keyword_finder/result_lines.h"

namespace hx::keyword_finder {
namespace {

// "%s はオープンできないのでスキップします。Yes or No ?:"
constexpr const char* kCannotOpenSkip =
    "%s \x82\xCD\x83I\x81[\x83v\x83\x93\x82\xC5\x82\xAB\x82\xC8\x82\xA2\x82\xCC\x82\xC5\x83X\x83L"
    "\x83" "b\x83v\x82\xB5\x82\xDC\x82\xB7\x81" "BYes or No ?:";

constexpr size_t kBlockBytes = 256 * 1024;

// Reads the next block of a file's text data into `buf` (kBlockBytes long):
// full unless the file ends, and cut at a Ctrl+Z, which ends the data.
// False on a read error.
bool ReadBlock(DosFile* file, char* buf, std::string_view* block, bool* last) {
  size_t filled = 0;
  while (filled < kBlockBytes) {
    long got = file->Read(buf + filled, kBlockBytes - filled);
    if (got < 0) return false;
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  *last = filled < kBlockBytes;
  if (const void* eof = std::memchr(buf, kDosEof, filled)) {
    filled = static_cast<const char*>(eof) - buf;
    *last = true;
  }
  *block = std::string_view(buf, filled);
  return true;
}

class ResultPageWriter {
 public:
  ResultPageWriter(const FinderRequest& request, const FinderSettings& settings)
      : request_(request),
        settings_(settings),
        matcher_(request.key),
        buf_(new char[kBlockBytes]) {}

  bool Create() { return page_.Create(request_.result_path) && page_.Write(request_.key + "\n"); }
  bool Close() { return page_.Close() && !write_failed_; }
  long lines() const { return lines_; }

  // Lists or searches one open file. False on a read error.
  bool AddFile(const std::string& name, DosFile* file, bool listing) {
    std::string_view block;
    bool last = false;
    if (!ReadBlock(file, buf_.get(), &block, &last)) return false;
    std::string first_line = FirstLineText(block);
    if (listing) {
      Put(ListingLine(settings_.open_button, settings_.close_button, name, first_line));
      return true;
    }
    bool every_hit_line = request_.pickup != PickupMode::kFirstLine;
    HitScanner scanner(matcher_, every_hit_line);
    auto sink = [&](const HitLine& hit) {
      Put(HitResultLine(settings_.open_button, settings_.close_button, name, hit.index,
                        PickupText(request_.pickup, first_line, hit.text, hit.match)));
    };
    while (scanner.Feed(block, last, sink)) {
      if (!ReadBlock(file, buf_.get(), &block, &last)) return false;
    }
    return true;
  }

 private:
  void Put(const std::string& line) {
    if (!page_.Write(line)) write_failed_ = true;
    ++lines_;
  }

  const FinderRequest& request_;
  const FinderSettings& settings_;
  KeywordMatcher matcher_;
  std::unique_ptr<char[]> buf_;  // one read buffer for every file, never cleared
  TextWriter page_;
  long lines_ = 0;
  bool write_failed_ = false;
};

// Asks whether to skip a file that cannot be read; true to go on.
bool SkipUnreadable(const std::string& name) {
  ConsolePrintf(kCannotOpenSkip, name.c_str());
  int key = ConsoleReadChar();
  return key == 'Y' || key == 'y';
}

}  // namespace

SearchOutcome RunSearch(const FinderRequest& request, const FinderSettings& settings) {
  FileList list = BuildFileList(request, settings);
  if (list.status == FileListStatus::kNoFile) return {SearchStatus::kNoFile, 0};

  ResultPageWriter writer(request, settings);
  if (!writer.Create()) {
    writer.Close();
    return {SearchStatus::kSearchError, 0};
  }
  bool listing = IsListingRun(request);
  for (const ListedFile& listed : list.files) {
    const std::string& name = listed.name;
    if (!settings.reference_name.empty() && EqualsFold(name, settings.reference_name)) continue;
    ConsolePutChar('.');
    DosFile file;
    bool read = file.Open(listed.open_path, DosFile::Mode::kRead) &&
                writer.AddFile(name, &file, listing);
    file.Close();
    if (!read && !SkipUnreadable(name)) {
      writer.Close();
      return {SearchStatus::kSearchError, 0};
    }
  }
  if (!writer.Close()) return {SearchStatus::kSearchError, 0};
  return {SearchStatus::kLines, writer.lines()};
}

}  // namespace hx::keyword_finder
