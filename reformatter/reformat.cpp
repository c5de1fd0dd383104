// Streaming reformatter: cuts the input into pieces of at most kPieceBytes and
// lays each piece out on output lines of the column width.
#include "reformatter/reformat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

#include "reformatter/jlreq_layout.h"
#include "reformatter/paragraph.h"
#include "sjis.h"
#include "text_cluster.h"

namespace hx::reformatter {
namespace {

// Pairs here follow the reformatter's rule, StartsSjisPairAnyTrail.
// 1 for a lead byte (its character takes one byte more), else 0.
constexpr std::array<unsigned char, 256> kLeadExtra = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = IsSjisLead(static_cast<unsigned char>(c)) ? 1 : 0;
  return table;
}();

// True when `pos` falls inside a double-byte character, `bytes` walked from
// `from` (a character start). The byte after one that can be no lead byte
// always begins a character, so only the lead bytes just before `pos` count:
// an odd run of them ends in a lead byte that takes the byte at `pos`.
bool InsideDoubleByte(const unsigned char* bytes, size_t from, size_t pos) {
  size_t p = pos;
  while (p > from && kLeadExtra[bytes[p - 1]] != 0) --p;
  return (pos - p) % 2 == 1;
}

// True when the last byte of `s` is a lead byte that begins a character.
bool EndsInLead(std::string_view s) {
  size_t i = 0;
  while (i + 1 < s.size()) i += StartsSjisPairAnyTrail(s, i) ? 2 : 1;
  return i + 1 == s.size() && IsSjisLead(static_cast<unsigned char>(s[i]));
}

}  // namespace

bool IsNoLineStart(unsigned char lead, unsigned char trail) {
  static constexpr unsigned char k81[] = {0x40, 0x41, 0x42, 0x43, 0x44, 0x56,
                                          0x58, 0x6A, 0x6E, 0x76, 0x78};
  static constexpr unsigned char k82[] = {0x9F, 0xA1, 0xA3, 0xA5, 0xA7, 0xC1, 0xE1, 0xE3, 0xE5};
  static constexpr unsigned char k83[] = {0x40, 0x42, 0x44, 0x46, 0x48, 0x62, 0x83, 0x85, 0x87};
  auto holds = [trail](const auto& table) {
    for (unsigned char c : table)
      if (c == trail) return true;
    return false;
  };
  switch (lead) {
    case 0x81: return holds(k81);
    case 0x82: return holds(k82);
    case 0x83: return holds(k83);
    default: return false;
  }
}

namespace {

// The Unicode forms of the 29 characters, sorted: the code points whose
// CP932 form is one of them (each has one such form, and nothing else
// converts to it).
constexpr uint32_t kNoLineStartCodePoints[] = {
    0x3000, 0x3001, 0x3002, 0x3003, 0x3005, 0x300D, 0x300F, 0x3041, 0x3043, 0x3045,
    0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
    0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0xFF09, 0xFF0C, 0xFF0E, 0xFF3D};

// The same as bits: four words for U+3000-U+30FF, one for U+FF00-U+FF3F,
// where all of them lie; a test at every break, so without a search.
struct NoLineStartBits {
  uint64_t block30[4] = {};
  uint64_t blockff = 0;
};

constexpr NoLineStartBits kNoLineStartBits = [] {
  NoLineStartBits bits;
  for (uint32_t cp : kNoLineStartCodePoints) {
    if (cp >> 8 == 0x30) bits.block30[cp >> 6 & 3] |= uint64_t{1} << (cp & 63);
    if (cp >> 6 == 0xFF00 >> 6) bits.blockff |= uint64_t{1} << (cp & 63);
  }
  return bits;
}();

bool IsNoLineStartCodePoint(uint32_t cp) {
  if (cp >> 8 == 0x30) return (kNoLineStartBits.block30[cp >> 6 & 3] >> (cp & 63) & 1) != 0;
  return cp >> 6 == 0xFF00 >> 6 && (kNoLineStartBits.blockff >> (cp & 63) & 1) != 0;
}

}  // namespace

bool IsNoLineStartUtf8(std::string_view s, size_t pos) {
  // All of them are three-byte characters.
  return Utf8SequenceLength(s, pos) == 3 && IsNoLineStartCodePoint(Utf8CodePointAt(s, pos));
}

Reformatter::Reformatter(int width, int tab_size, std::string* out, std::string_view line_end,
                         TextEncoding encoding, const LineRuleSettings& rule)
    : encoding_(encoding),
      width_(width),
      tab_size_(tab_size),
      out_(out),
      line_end_(line_end),
      uses_plain_map_(encoding == TextEncoding::kUtf8 && rule.rule != LineRule::kJlreq &&
                      Utf8PlainMap::Available()) {
  piece_.reserve(kPieceBytes + 1);
  if (uses_plain_map_) staged_ = std::make_unique<char[]>(kStageBytes);
  if (rule.rule == LineRule::kJlreq)
    jlreq_ = std::make_unique<JlreqLayout>(width, tab_size, rule.hang, encoding, out, line_end);
}

Reformatter::~Reformatter() = default;

size_t Reformatter::CharLengthAt(std::string_view s, size_t pos) const {
  if (encoding_ == TextEncoding::kShiftJis) return StartsSjisPairAnyTrail(s, pos) ? 2 : 1;
  return ClusterLength(encoding_, s, pos);
}

bool Reformatter::NoLineStartAt(std::string_view s, size_t pos) const {
  if (encoding_ == TextEncoding::kUtf8) return IsNoLineStartUtf8(s, pos);
  return StartsSjisPairAnyTrail(s, pos) &&
         IsNoLineStart(static_cast<unsigned char>(s[pos]), static_cast<unsigned char>(s[pos + 1]));
}

// Where a full piece is cut: a character at the cut goes on whole into the
// next piece, and in UTF-8 the cluster it belongs to. piece_ holds one byte
// more than a piece.
size_t Reformatter::PieceCut() const {
  const std::string_view piece(piece_);
  if (encoding_ == TextEncoding::kShiftJis)
    return EndsInLead(piece.substr(0, kPieceBytes)) ? kPieceBytes - 1 : kPieceBytes;
  size_t cut = kPieceBytes;
  for (size_t back = 1; back <= 3; ++back) {
    const size_t start = kPieceBytes - back;
    if (Utf8SequenceLength(piece, start) > back || Utf8SequenceCutByEnd(piece, start)) {
      cut = start;
      break;
    }
  }
  // A character the end of piece_ cuts may yet join the cluster before it
  // (marks begin at U+0300): the cut then goes before that cluster. A single
  // cluster longer than a piece is cut at a character.
  const bool may_join =
      Utf8SequenceCutByEnd(piece, cut) && static_cast<unsigned char>(piece[cut]) >= 0xCC;
  const size_t cluster_cut = ClusterStartAtOrBefore(encoding_, piece, may_join ? cut - 1 : cut);
  return cluster_cut > 0 ? cluster_cut : cut;
}

// The end of a Shift-JIS run from `start` (a character start): the first tab
// that is a character of its own, else `width_end`, where the width is
// reached since a byte is a column (a double-byte character begun just
// before it is written whole; a lead byte at the very end of the line stands
// alone). Plain text is passed over by memchr, not byte by byte.
size_t Reformatter::SjisRunEnd(std::string_view line, size_t start, size_t width_end) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  size_t from = start;
  while (from < width_end) {
    const char* tab = FindTab(line.data() + from, line.data() + width_end);
    if (tab == nullptr) break;
    const size_t at = static_cast<size_t>(tab - line.data());
    if (!InsideDoubleByte(bytes, start, at)) return at;
    from = at + 1;
  }
  if (width_end < line.size() && InsideDoubleByte(bytes, start, width_end)) return width_end + 1;
  return width_end;
}

// The first tab byte in [from, stop), or nullptr. Within the chunk being fed
// the runs ask in order, so the search runs on to the chunk's end once and
// serves every run before the tab it found; tabs are much rarer than lines.
const char* Reformatter::FindTab(const char* from, const char* stop) {
  const std::less<const char*> before;
  if (!InChunk(from, stop)) {
    return static_cast<const char*>(std::memchr(from, '\t', static_cast<size_t>(stop - from)));
  }
  if (tab_from_ == nullptr || before(from, tab_from_) || before(next_tab_, from)) {
    tab_from_ = from;
    const void* tab = std::memchr(from, '\t', static_cast<size_t>(chunk_end_ - from));
    next_tab_ = tab != nullptr ? static_cast<const char*>(tab) : chunk_end_;
  }
  return before(next_tab_, stop) ? next_tab_ : nullptr;
}

// True when the bytes [from, stop) lie in the chunk being fed (none is fed
// outside FeedLines). Pieces gathered in piece_ do not.
bool Reformatter::InChunk(const char* from, const char* stop) const {
  const std::less<const char*> before;
  return !before(from, chunk_begin_) && !before(chunk_end_, stop);
}

// The bytes from `from` that may be read: to the end of the chunk being fed
// when `from` lies in it, else `size`.
size_t Reformatter::ReadableFrom(const char* from, size_t size) const {
  return InChunk(from, from + size) ? static_cast<size_t>(chunk_end_ - from) : size;
}

// The columns of `line` from the chunk's map when it is plain, else -1.
long Reformatter::PlainColumns(std::string_view line) const {
  if (!uses_plain_map_ || !InChunk(line.data(), line.data() + line.size())) return -1;
  const auto from = static_cast<size_t>(line.data() - chunk_begin_);
  return plain_map_.Columns(from, from + line.size());
}

void Reformatter::Feed(std::string_view text) { FeedLines<false>(text); }

void Reformatter::FeedDos(std::string_view raw) {
  if (held_cr_) {
    held_cr_ = false;
    if (raw.starts_with('\n')) {
      FeedLines<false>("\n");
      raw.remove_prefix(1);
    } else {
      FeedLines<false>("\r");
    }
  }
  // A CR at the end waits for the next chunk to tell whether an LF follows.
  if (raw.ends_with('\r')) {
    raw.remove_suffix(1);
    held_cr_ = true;
  }
  FeedLines<true>(raw);
}

template <bool kDosLineEnds>
void Reformatter::FeedLines(std::string_view text) {
  const char* const data = text.data();
  chunk_begin_ = data;
  chunk_end_ = data + text.size();
  tab_from_ = nullptr;
  // The chunk's bytes sorted once serve each plain line in it.
  if (uses_plain_map_) plain_map_.Build(text);
  size_t i = 0;
  while (i < text.size()) {
    if (uses_plain_map_ && piece_.empty()) {
      i = TakePlainLines<kDosLineEnds>(text, i);
      if (i >= text.size()) break;
    }
    // One search for each line end; a whole line that fits one piece and has
    // nothing gathered before it is taken where it stands, without a copy.
    size_t end;  // the line's LF, else the text's end
    if (uses_plain_map_) {
      end = plain_map_.NextLineEnd(i);
    } else {
      const void* lf = std::memchr(data + i, '\n', text.size() - i);
      end = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - data) : text.size();
    }
    const bool has_lf = end < text.size();
    size_t stop = end;  // where the line's text ends
    if (kDosLineEnds && has_lf && stop > i && data[stop - 1] == '\r') --stop;
    if (has_lf && piece_.empty() && stop - i <= kPieceBytes) {
      TakePiece(text.substr(i, stop - i));
      i = end + 1;
      continue;
    }
    // Gather the line up to one byte past a full piece: a line of exactly
    // kPieceBytes bytes is then still taken whole.
    while (i < stop) {
      const size_t take = std::min(stop - i, kPieceBytes + 1 - piece_.size());
      piece_.append(data + i, take);
      i += take;
      if (piece_.size() > kPieceBytes) {
        // A lead byte at the cut goes on with its second byte into the next piece.
        const size_t cut = PieceCut();
        TakePiece(std::string_view(piece_).substr(0, cut));
        piece_.erase(0, cut);
        line_begun_ = true;
      }
    }
    if (!has_lf) break;
    TakePiece(piece_);
    piece_.clear();
    line_begun_ = false;
    i = end + 1;
  }
  chunk_begin_ = chunk_end_ = tab_from_ = nullptr;
}

// Takes the lines from `i` (a line start, nothing gathered) while each is
// plain, holds something, ends in the chunk and fits one piece; returns
// where the first other one begins. The steps of each are those of the
// map's line and TakePiece, in one loop.
template <bool kDosLineEnds>
size_t Reformatter::TakePlainLines(std::string_view text, size_t i) {
  while (i < text.size()) {
    const Utf8PlainMap::Line line = plain_map_.LineAt(i, kDosLineEnds);
    if (line.columns <= 0 || line.end >= text.size() || line.stop - i > kPieceBytes) break;
    const std::string_view plain = text.substr(i, line.stop - i);
    const size_t room = StageRoom(plain.size());
    if (staged_size_ + room > kStageBytes) {
      FlushStaged();
      if (room > kStageBytes) break;  // a line end too long for the stage
    }
    if (column_ != 0 && BeginsParagraph(encoding_, plain)) StageLineEnd();
    WritePlainLine(plain, i, line.columns);
    i = line.end + 1;
  }
  FlushStaged();
  return i;
}

// The room in the stage that WritePlainLine may take for a line of
// `bytes`: its bytes, a line end at most after each of them and one before,
// and a copy's reach past them.
size_t Reformatter::StageRoom(size_t bytes) const {
  return (bytes + 1) * (line_end_.size() + 1) + kCopyBytes;
}

// Puts `n` bytes of the chunk at `from` after the staged output: a short
// piece as one copy of fixed size, which costs less than a call.
void Reformatter::Stage(const char* from, size_t n) {
  char* const to = staged_.get() + staged_size_;
  if (n <= kCopyBytes && chunk_end_ - from >= static_cast<ptrdiff_t>(kCopyBytes)) {
    std::memcpy(to, from, kCopyBytes);  // the stage has room for it
  } else {
    std::memcpy(to, from, n);
  }
  staged_size_ += n;
}

void Reformatter::StageLineEnd() {
  std::memcpy(staged_.get() + staged_size_, line_end_.data(), line_end_.size());
  staged_size_ += line_end_.size();
  column_ = 0;
}

void Reformatter::FlushStaged() {
  out_->append(staged_.get(), staged_size_);
  staged_size_ = 0;
}

void Reformatter::Finish(bool end_last_line) {
  if (held_cr_) FeedLines<false>("\r");
  held_cr_ = false;
  if (!piece_.empty()) TakePiece(piece_);
  piece_.clear();
  line_begun_ = false;
  if (jlreq_ != nullptr) {
    jlreq_->Finish(end_last_line);
  } else if (end_last_line && column_ != 0) {
    EndLine();
  }
}

void Reformatter::TakePiece(std::string_view line) {
  if (jlreq_ != nullptr) {
    jlreq_->Take(line, !line_begun_);
    return;
  }
  if (line.empty()) {
    // The empty line ends the paragraph's last output line and stands for itself.
    out_->append(line_end_);
    if (column_ != 0) out_->append(line_end_);
    column_ = 0;
    return;
  }
  if (BeginsParagraph(encoding_, line) && column_ != 0) EndLine();
  // A Shift-JIS line that fits the room left and holds no tab goes out
  // whole, as the run below would write it: a byte is a column. A UTF-8
  // line of only printable ASCII and common wide characters is measured and
  // broken from the chunk's map, as the runs would do it.
  if (encoding_ == TextEncoding::kShiftJis) {
    if (static_cast<long>(line.size()) <= width_ - column_ &&
        FindTab(line.data(), line.data() + line.size()) == nullptr) {
      out_->append(line);
      column_ += static_cast<long>(line.size());
      return;
    }
  } else if (const long plain_columns = PlainColumns(line);
             plain_columns >= 0 && StageRoom(line.size()) <= kStageBytes) {
    WritePlainLine(line, static_cast<size_t>(line.data() - chunk_begin_), plain_columns);
    FlushStaged();
    return;
  }

  size_t pos = 0;
  for (;;) {
    while (column_ < width_ && pos < line.size()) WriteRun(line, &pos);
    if (pos >= line.size()) return;
    BreakLine(line, &pos);
  }
}

// The line is full and more of `line` follows from `*pos`: one
// no-line-start character stays on it, then it ends.
void Reformatter::BreakLine(std::string_view line, size_t* pos) {
  if (NoLineStartAt(line, *pos)) {
    const size_t length = CharLengthAt(line, *pos);
    out_->append(line.data() + *pos, length);
    *pos += length;
  }
  EndLine();
}

// TakePiece for a plain UTF-8 line of `columns` columns at `from` in the
// chunk: the runs to the width need no cluster rules, and each of its
// characters is an ASCII byte of one column or a three-byte one of two.
void Reformatter::WritePlainLine(std::string_view line, size_t from, long columns) {
  size_t pos = 0;  // `columns` are those from here on
  for (;;) {
    if (columns <= width_ - column_) {  // the rest goes on this output line
      Stage(line.data() + pos, line.size() - pos);
      column_ += columns;
      return;
    }
    if (column_ < width_) {
      const size_t start = pos;
      const long before = column_;
      pos = plain_map_.Run(from + pos, from + line.size(), &column_, width_) - from;
      Stage(line.data() + start, pos - start);
      columns -= column_ - before;
      if (pos >= line.size()) return;
    }
    // As BreakLine does it.
    const auto* p = reinterpret_cast<const unsigned char*>(line.data()) + pos;
    if (p[0] >= 0x80 &&
        IsNoLineStartCodePoint(static_cast<uint32_t>(p[0] & 0x0F) << 12 |
                               static_cast<uint32_t>(p[1] & 0x3F) << 6 | (p[2] & 0x3Fu))) {
      Stage(line.data() + pos, 3);
      pos += 3;
      columns -= 2;
    }
    StageLineEnd();
  }
}

// WriteRun's UTF-8 run from `*pos` when the text from there to the next
// tab (or the end of `line`) lies in the chunk and is plain: the map's run,
// which is then the table's and needs no rules. False, with nothing
// changed, for any other text.
bool Reformatter::PlainRun(std::string_view line, size_t* pos, long* column) {
  if (!InChunk(line.data(), line.data() + line.size())) return false;
  const auto line_from = static_cast<size_t>(line.data() - chunk_begin_);
  const size_t line_to = line_from + line.size();
  const size_t to = std::min(plain_map_.NextNotPlain(line_from + *pos), line_to);
  if (to < line_to && line[to - line_from] != '\t') return false;
  *pos = plain_map_.Run(line_from + *pos, to, column, width_) - line_from;
  return true;
}

void Reformatter::WriteRun(std::string_view line, size_t* pos) {
  // The characters up to the width, a tab or the end go out in one piece.
  const size_t start = *pos;
  size_t i = start;
  long column = column_;
  const size_t room = column < width_ ? static_cast<size_t>(width_ - column) : 0;
  const size_t width_end = std::min(line.size(), start + room);
  if (encoding_ == TextEncoding::kShiftJis) {
    i = SjisRunEnd(line, start, width_end);
    column += static_cast<long>(i - start);
  } else {
    // Cluster by cluster: the common characters in runs by the table, the
    // rest by the rules (a letter and its marks, an emoji sequence or a flag
    // goes on whole). Like a double-byte character begun in the last
    // column, a cluster may pass the width by one column; a wider one moves
    // whole to the next line, unless it stands first on its line. Plain
    // text up to a tab needs none of it: the chunk's map measures it.
    if (!uses_plain_map_ || !PlainRun(line, &i, &column)) {
      for (;;) {
        i = Utf8TableRun(line, i, &column, width_, ReadableFrom(line.data(), line.size()));
        if (column >= width_ || i >= line.size() || line[i] == '\t') break;
        const ClusterSpan cluster = ClusterAtByRules(encoding_, line, i);
        if (column + cluster.width > width_ + 1 && column > 0) {
          column = std::max<long>(column, width_);  // the line is full
          break;
        }
        column += cluster.width;
        i += cluster.length;
      }
    }
  }
  out_->append(line.data() + start, i - start);
  if (column < width_ && i < line.size()) {  // a tab: spaces to the next stop
    long spaces = tab_size_ - column % tab_size_;
    out_->append(static_cast<size_t>(spaces), ' ');
    column += spaces;
    ++i;
  }
  column_ = column;
  *pos = i;
}

void Reformatter::EndLine() {
  // Byte by byte: a call to copy two bytes would cost more than they do.
  for (const char c : line_end_) out_->push_back(c);
  column_ = 0;
}

std::string ReformatText(std::string_view text, int width, int tab_size, TextEncoding encoding,
                         const LineRuleSettings& rule) {
  std::string out;
  Reformatter reformatter(width, tab_size, &out, "\n", encoding, rule);
  reformatter.Feed(text);
  reformatter.Finish();
  return out;
}

}  // namespace hx::reformatter
