// The pages of a site, walked and written one at a time.
#include "web_export/site_pages.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "dos_file.h"
#include "dos_path.h"
#include "interrupt.h"
#include "page_pieces.h"
#include "platform.h"
#include "text_util.h"
#include "web_export/site_name.h"

namespace hx::web_export {
namespace {

// What a page handed to the writer holds besides its text and buttons.
constexpr size_t kPageToRenderBytes = 512;

constexpr char kCannotWrite[] = "page cannot be written";

// Line counts of the pages that start-line buttons lead to, kept up to
// this many.
constexpr size_t kLineCountsMax = 4096;
// Host paths kept, up to this many.
constexpr size_t kHostsMax = 1024;

// What the marks of a page say.
constexpr uint8_t kPlainKnown = 1;     // whether it is a plain file was looked at
constexpr uint8_t kPlain = 2;          // it is a plain file, no text
constexpr uint8_t kWritten = 4;        // its HTML file was handed to the writer
constexpr uint8_t kHostAsWritten = 8;  // its host path is its path as first met

// What the facts kept for the index may take, their places by page included:
// those of some ten thousand pages.
constexpr size_t kFactsBytesMax = 1024 * 1024;
// The place of facts the index has taken.
constexpr uint32_t kTaken = UINT32_MAX;

void PutSize(size_t size, std::string* out) {
  const uint32_t value = static_cast<uint32_t>(size);
  out->append(reinterpret_cast<const char*>(&value), sizeof value);
}

size_t GetSize(const char** at) {
  uint32_t value;
  std::memcpy(&value, *at, sizeof value);
  *at += sizeof value;
  return value;
}

// A page's facts packed one after another in one buffer: the flags and
// encoding, the title and the targets, each with its length.
void PackFacts(const PageFacts& facts, std::string* out) {
  out->push_back(static_cast<char>((facts.opened ? 1 : 0) | (facts.has_line ? 2 : 0)));
  out->push_back(static_cast<char>(facts.encoding));
  PutSize(facts.title.size(), out);
  out->append(facts.title);
  PutSize(facts.targets.size(), out);
  for (const std::string& target : facts.targets) {
    PutSize(target.size(), out);
    out->append(target);
  }
}

PageFacts UnpackFacts(const char* at) {
  PageFacts facts;
  facts.opened = (at[0] & 1) != 0;
  facts.has_line = (at[0] & 2) != 0;
  facts.encoding = static_cast<TextEncoding>(at[1]);
  at += 2;
  const size_t title = GetSize(&at);
  facts.title.assign(at, title);
  at += title;
  facts.targets.resize(GetSize(&at));
  for (std::string& target : facts.targets) {
    const size_t size = GetSize(&at);
    target.assign(at, size);
    at += size;
  }
  return facts;
}

// A file holding a NUL byte in its first block is no page (a UTF-16 text,
// told by its byte-order mark, is one).
constexpr size_t kSniffBytes = 4096;

bool HoldsBinary(const std::string& dos_path) {
  DosFile file;
  if (!file.Open(dos_path, DosFile::Mode::kRead)) return false;
  char head[kSniffBytes];
  const long got = file.Read(head, sizeof head);
  if (got <= 0) return false;
  const std::string_view bytes(head, static_cast<size_t>(got));
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return false;
  return bytes.find('\0') != std::string_view::npos;
}

long long FileBytes(const std::string& dos_path) {
  DosFile file;
  if (!file.Open(dos_path, DosFile::Mode::kRead)) return -1;
  return file.Size();
}

// The lines of the page `dos_path` as the site shows them; 0 when it cannot
// be read.
int CountPageLines(const std::string& dos_path) {
  PageText page;
  if (!page.Open(dos_path)) return 0;
  size_t lines = 0;
  bool open_line = false;
  std::string piece;
  while (page.pieces().Next(&piece, 1 << 16)) {
    open_line = !piece.ends_with('\n');
    if (!open_line) ++lines;
  }
  if (open_line || lines == 0) ++lines;
  return static_cast<int>(std::min<size_t>(lines, INT_MAX));
}

// The folder of an absolute DOS path, "C:\" at the root.
std::string FolderOf(const std::string& dos_path) {
  std::string folder = SplitDosPath(dos_path).directory;
  if (folder.size() == 2) folder += '\\';
  return folder;
}

std::string WithoutTrailingSlash(std::string host) {
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

// The command line of a program or command as its tooltip shows it.
std::string CommandNote(const ResolvedLink& link) {
  return NameForPage(link.command_line, TextEncoding::kUtf8);
}

bool IsSiteWebAddress(std::string_view target) {
  return IsWebAddress(target) && !StartsWithFold(target, "file:");
}

// What a page's HTML file is made of.
struct PageToRender {
  std::string text;
  TextEncoding encoding;
  char open_button;
  char close_button;
  std::string name;
  std::string root_url;
  std::vector<std::pair<int, SiteButton>> buttons;  // by line, in line order

  std::string Render() const {
    PageHtmlInput input;
    input.text = text;
    input.encoding = encoding;
    input.open_button = open_button;
    input.close_button = close_button;
    input.name = name;
    input.root_url = root_url;
    input.button_at = [this](int line) -> const SiteButton* {
      const auto at = std::lower_bound(buttons.begin(), buttons.end(), line,
                                       [](const auto& entry, int l) { return entry.first < l; });
      return at != buttons.end() && at->first == line ? &at->second : nullptr;
    };
    return RenderPageHtml(input);
  }
};

}  // namespace

int StartLineOf(std::string_view command_line) {
  for (const std::string& word : SplitCommandWords(command_line)) {
    if (!IsStartLineWord(word)) continue;
    // A number past any page's end stays past it.
    long long line = 0;
    for (const char digit : std::string_view(word).substr(2))
      line = std::min<long long>(line * 10 + (digit - '0'), INT_MAX);
    return static_cast<int>(line);
  }
  return -1;
}

SitePages::SitePages(LinkSettings settings, long long copy_limit_bytes, std::string start_page,
                     SiteFolder* folder, SiteReport* report)
    : settings_(settings),
      copy_limit_bytes_(copy_limit_bytes),
      start_page_(std::move(start_page)),
      root_host_(WithoutTrailingSlash(DosToHostPath(FolderOf(start_page_)))),
      folder_(folder),
      report_(report),
      walk_(std::move(settings)),
      // One thread makes and writes the pages' files while the walk reads
      // on: a second gains little, as the files of one folder are made one
      // at a time, and keeps a memory pool of its own.
      writer_(UsableCores() > 1) {}

std::string SitePages::HostOf(const std::string& dos_path) {
  // A page is named by its own file and by each button to it: looked up once.
  const auto known = hosts_.find(dos_path);
  if (known != hosts_.end()) return known->second;
  if (hosts_.size() >= kHostsMax) hosts_.clear();
  // Past the bound, a page's mark tells whether its path, as the walk
  // first met it, is its host path as written, which needs no lookup.
  PageStore::PageId page;
  const bool marked = walk_.Find(dos_path, &page) && walk_.PathOf(page) == dos_path;
  const uint8_t marks = marked ? walk_.MarksOf(page) : 0;
  std::string host;
  if (marks & kHostAsWritten) {
    host = DosToHostPathAsWritten(dos_path);
  } else {
    host = DosToHostPath(dos_path);
    if (marked && host == DosToHostPathAsWritten(dos_path))
      walk_.SetMarks(page, marks | kHostAsWritten);
  }
  return hosts_.emplace(dos_path, std::move(host)).first->second;
}

std::string SitePages::PageSite(const std::string& dos_path) {
  return PageSitePath(HostOf(dos_path), root_host_);
}

std::string SitePages::FileSite(const std::string& dos_path) {
  return FileSitePath(HostOf(dos_path), root_host_);
}

bool SitePages::IsPlainFile(const std::string& dos_path, PageStore::PageId page) {
  uint8_t marks = walk_.MarksOf(page);
  if (!(marks & kPlainKnown)) {
    marks |= kPlainKnown | (HoldsBinary(dos_path) ? kPlain : 0);
    walk_.SetMarks(page, marks);
  }
  return (marks & kPlain) != 0;
}

bool SitePages::Written(const std::string& dos_path, const std::string& page_site) {
  if (not_written_.count(page_site)) return false;
  PageStore::PageId page;
  if (walk_.Find(dos_path, &page)) {
    if (!(walk_.MarksOf(page) & kWritten)) return false;
    // Names that differ only in case are one page to the walk, yet may be
    // two files of the host.
    const std::string walked = walk_.PathOf(page);
    return walked == dos_path || PageSite(walked) == page_site;
  }
  // A name the walk never met may still name a page it wrote: DOS reads
  // "README." and "README.." as "README".
  const std::string bare = dos_path.substr(0, dos_path.find_last_not_of('.') + 1);
  for (const std::string& other : {bare, bare + "."}) {
    if (other == dos_path || !walk_.Find(other, &page) || !(walk_.MarksOf(page) & kWritten))
      continue;
    if (PageSite(walk_.PathOf(page)) == page_site) return true;
  }
  return false;
}

SiteButton SitePages::CopyButton(const WalkedButton& button, const std::string& page_site) {
  const std::string site = FileSite(button.path);
  SiteButton out{SiteButton::Kind::kLink, RelativeUrl(page_site, site), {}};
  if (copied_.count(site)) return out;
  const long long bytes = FileBytes(button.path);
  if (bytes > copy_limit_bytes_) {
    report_->TooBig(page_site, button.line, button.written, pending_.encoding, bytes,
                    copy_limit_bytes_);
    return {SiteButton::Kind::kMissing, {}, "not copied: too big"};
  }
  if (!folder_->Copy(button.path, site)) {
    failed_ = true;
    report_->Note(page_site, button.line, button.written, pending_.encoding, "copy failed");
    return {SiteButton::Kind::kMissing, {}, "not copied"};
  }
  copied_.insert(site);
  return out;
}

int SitePages::LandingLine(const std::string& dos_path, PageStore::PageId page, bool own_page,
                           int start_line) {
  if (own_page && pending_lines_ < 0)
    pending_lines_ = static_cast<int>(std::min<size_t>(PageLineCount(pending_.text), INT_MAX));
  int lines = pending_lines_;
  if (!own_page) {
    const auto known = line_counts_.find(page);
    if (known != line_counts_.end()) {
      lines = known->second;
    } else {
      lines = CountPageLines(dos_path);
      if (line_counts_.size() >= kLineCountsMax) line_counts_.clear();
      line_counts_.emplace(page, lines);
    }
  }
  // The viewer opens a start line past the last line at the end position,
  // just below the last line: the last line's anchor is the nearest.
  return lines > 0 ? std::min(start_line, lines - 1) : start_line;
}

SiteButton SitePages::ButtonFor(const WalkedButton& button, const std::string& page_site) {
  const ResolvedLink& link = button.link;
  // A web address is a link of the site whatever the viewer does with it;
  // a file:// address is not, as it names a file of this machine.
  const std::string utf8_target = TextToUtf8(pending_.encoding, button.written);
  if (IsSiteWebAddress(utf8_target)) return {SiteButton::Kind::kLink, utf8_target, {}};
  switch (link.kind) {
    case LinkKind::kNothing: break;
    case LinkKind::kPage:
    case LinkKind::kBoundFile:
      if (!button.found) {
        report_->Broken(page_site, button.line, button.written, pending_.encoding, "not found");
        return {SiteButton::Kind::kMissing, {}, "not found"};
      }
      if (link.kind == LinkKind::kBoundFile || IsPlainFile(button.path, button.page)) {
        return CopyButton(button, page_site);
      } else {
        const std::string site = PageSite(button.path);
        const int start_line = StartLineOf(link.command_line);
        const std::string anchor =
            start_line >= 0 ? "#L" + std::to_string(LandingLine(button.path, button.page,
                                                                site == page_site, start_line))
                            : "";
        if (site == page_site && !anchor.empty()) return {SiteButton::Kind::kLink, anchor, {}};
        return {SiteButton::Kind::kLink, RelativeUrl(page_site, site) + anchor, {}};
      }
    case LinkKind::kProgram:
    case LinkKind::kDosCommand:
    case LinkKind::kCommand:
    case LinkKind::kWebAddress:
      if (!button.found) {
        report_->Broken(page_site, button.line, button.written, pending_.encoding,
                        "program not found: " + CommandNote(link));
      }
      return {SiteButton::Kind::kInert, {}, CommandNote(link)};
  }
  return {SiteButton::Kind::kInert, {}, {}};
}

void SitePages::KeepFacts() {
  if (facts_dropped_) return;
  std::string packed;
  PackFacts(title_tree::ParsePageAs(pending_.text, pending_.encoding), &packed);
  if (facts_.size() + packed.size() + (facts_at_.size() + 1) * sizeof(facts_at_[0]) <=
      kFactsBytesMax) {
    // Room for all at once: a buffer grown by doubling could take twice the bound.
    if (facts_.capacity() < kFactsBytesMax) facts_.reserve(kFactsBytesMax);
    facts_at_.emplace_back(pending_.page, static_cast<uint32_t>(facts_.size()));
    facts_ += packed;
    return;
  }
  // Past the bound the index reads every page itself: the facts of a part
  // of the pages would spare it only that part of its reading, for the
  // whole bound's memory all the while.
  facts_dropped_ = true;
  std::string().swap(facts_);
  std::vector<std::pair<PageStore::PageId, uint32_t>>().swap(facts_at_);
}

void SitePages::FinishPage() {
  if (!has_pending_) return;
  has_pending_ = false;
  const std::string& path = pending_.path;
  // A file that is no text is copied where a button names it, not shown.
  if (path != start_page_ && IsPlainFile(path, pending_.page)) return;
  const std::string page_site = PageSite(path);
  const TextEncoding encoding = pending_.encoding;
  if (pending_.too_big) {
    report_->Note(page_site, 0, {}, encoding, "page too big to write");
    return;
  }
  pending_lines_ = -1;  // counted when a start line needs it
  std::vector<std::pair<int, SiteButton>> buttons;
  buttons.reserve(pending_.buttons.size());
  for (const WalkedButton& button : pending_.buttons) {
    if (button.link.kind == LinkKind::kNothing) continue;
    buttons.emplace_back(button.line, ButtonFor(button, page_site));
  }
  KeepFacts();
  std::string dos_path;
  if (!folder_->PathToWrite(page_site, &dos_path)) {
    failed_ = true;
    report_->Note(page_site, 0, {}, encoding, kCannotWrite);
    return;
  }
  // The HTML is made on the writer's thread, from what the page hands it.
  PageToRender page{std::move(pending_.text),
                    encoding,
                    settings_.open_button,
                    settings_.close_button,
                    page_site.substr(0, page_site.size() - 5),
                    UrlToRoot(page_site),
                    std::move(buttons)};
  const size_t held =
      page.text.size() + page.buttons.size() * sizeof(page.buttons[0]) + kPageToRenderBytes;
  writer_.Write(
      std::move(dos_path), [page = std::move(page)] { return page.Render(); }, held, page_site,
      report_->rows());
  walk_.SetMarks(pending_.page, walk_.MarksOf(pending_.page) | kWritten);
  ++pages_written_;
}

bool SitePages::FinishWrites() {
  // A page that could not be written is noted where it would have been,
  // had it been written at once.
  const std::vector<SiteWriter::Failure> failures = writer_.Finish();
  for (size_t i = 0; i < failures.size(); ++i) {
    failed_ = true;
    report_->NoteAt(failures[i].mark + i, failures[i].site_path, kCannotWrite);
    not_written_.insert(failures[i].site_path);
    --pages_written_;
  }
  return !failures.empty();
}

PageFacts SitePages::TakeFacts(const std::string& dos_path) {
  PageStore::PageId page;
  if (!walk_.Find(dos_path, &page)) return title_tree::ReadPageFacts(dos_path);
  const auto kept = std::lower_bound(facts_at_.begin(), facts_at_.end(), std::pair(page, 0u));
  if (kept == facts_at_.end() || kept->first != page || kept->second == kTaken)
    return title_tree::ReadPageFacts(dos_path);
  PageFacts facts = UnpackFacts(facts_.data() + kept->second);
  kept->second = kTaken;
  if (--facts_left_ == 0) {
    std::string().swap(facts_);
    std::vector<std::pair<PageStore::PageId, uint32_t>>().swap(facts_at_);
  }
  return facts;
}

bool SitePages::Build() {
  const bool walked = walk_.Walk(
      start_page_,
      [this](const std::string&, const WalkedButton& button) {
        pending_.buttons.push_back(button);
        return true;
      },
      [this](const std::string& page, TextEncoding encoding) {
        FinishPage();
        pending_ = {page, walk_.walking(), encoding, {}, {}, false};
        has_pending_ = true;
        return !Interrupted();
      },
      [this](std::string_view piece) {
        // The walk's own reading is the text of the HTML file: no page is
        // read a second time.
        if (pending_.too_big) return;
        if (pending_.text.size() + piece.size() > static_cast<size_t>(kPageBytesMax)) {
          pending_.too_big = true;
          std::string().swap(pending_.text);
          return;
        }
        pending_.text += piece;
      });
  if (!Interrupted()) FinishPage();
  if (walk_.stopped()) failed_ = true;
  std::sort(facts_at_.begin(), facts_at_.end());
  facts_left_ = facts_at_.size();
  return walked;
}

}  // namespace hx::web_export
