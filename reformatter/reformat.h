// The reformatting of hxcut as a streaming function: text in, text out. Lines
// of a paragraph are joined, the text is broken at the column width, tabs are
// expanded by the output column, and the no-line-start characters are hung at
// a break.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "reformatter/line_rule.h"
#include "text.h"
#include "utf8_cluster_table.h"

namespace hx::reformatter {

class JlreqLayout;

/// Bytes of an input line taken at a time; a longer line is taken in pieces,
/// each handled as a line of its own.
constexpr size_t kPieceBytes = 1023;

/// True for the 29 double-byte characters that never begin an output line
/// (the ideographic space, 、。，．〃々）］」』 and the small kana).
bool IsNoLineStart(unsigned char lead, unsigned char trail);

/// The same for a UTF-8 character: true when its CP932 form is one of them.
bool IsNoLineStartUtf8(std::string_view s, size_t pos);

/// Reformats text fed in arbitrary chunks (text-mode data: lines end in "\n")
/// and appends the result to the output string given at construction, each
/// line ended by `line_end` ("\r\n" gives the file's own bytes at once).
/// Nothing is written after the last input line. Columns are display columns
/// of `encoding`: a UTF-8 text breaks where its Shift-JIS form does. `rule`
/// chooses the line breaking; the paragraphs are the same under each.
class Reformatter {
 public:
  /// `width` and `tab_size` must be at least 1.
  Reformatter(int width, int tab_size, std::string* out, std::string_view line_end = "\n",
              TextEncoding encoding = TextEncoding::kShiftJis, const LineRuleSettings& rule = {});
  ~Reformatter();
  Reformatter(const Reformatter&) = delete;
  Reformatter& operator=(const Reformatter&) = delete;

  /// Takes the next chunk of input text.
  void Feed(std::string_view text);
  /// Takes the next chunk of a file's own bytes with DOS line ends: CR LF ends
  /// a line as "\n" does, a lone CR is text, as a text-mode read gives them.
  /// The caller stops the data at its Ctrl+Z. Feed and FeedDos are not mixed.
  void FeedDos(std::string_view raw);
  /// Ends the input: the last line, when it has no line end, is handled.
  /// The last output line then ends with a line end only when
  /// `end_last_line` (a text whose input ended with one keeps it).
  void Finish(bool end_last_line = false);

 private:
  template <bool kDosLineEnds>
  void FeedLines(std::string_view text);
  template <bool kDosLineEnds>
  HX_PLAIN_MAP_OPS size_t TakePlainLines(std::string_view text, size_t i);
  void TakePiece(std::string_view piece);
  long PlainColumns(std::string_view line) const;
  void WriteRun(std::string_view line, size_t* pos);
  HX_PLAIN_MAP_OPS bool PlainRun(std::string_view line, size_t* pos, long* column);
  void BreakLine(std::string_view line, size_t* pos);
  HX_PLAIN_MAP_OPS void WritePlainLine(std::string_view line, size_t from, long columns);
  size_t StageRoom(size_t bytes) const;
  void Stage(const char* from, size_t n);
  void StageLineEnd();
  void FlushStaged();
  bool InChunk(const char* from, const char* stop) const;
  void EndLine();
  size_t CharLengthAt(std::string_view s, size_t pos) const;
  bool NoLineStartAt(std::string_view s, size_t pos) const;
  size_t PieceCut() const;
  size_t SjisRunEnd(std::string_view line, size_t start, size_t width_end);
  const char* FindTab(const char* from, const char* stop);
  size_t ReadableFrom(const char* from, size_t size) const;

  TextEncoding encoding_;
  int width_;
  int tab_size_;
  std::string* out_;
  std::string_view line_end_;
  // UTF-8 lines are measured from a map of each chunk's bytes (not under
  // the jlreq rule, which lays its lines out itself).
  bool uses_plain_map_;
  long column_ = 0;                     // columns written on the current output line
  std::string piece_;                   // bytes of the current input line not yet taken
  bool held_cr_ = false;                // a CR that ended the last raw chunk, its LF not yet seen
  bool line_begun_ = false;             // a piece of the current input line was taken already
  std::unique_ptr<JlreqLayout> jlreq_;  // the layout under LineRule::kJlreq, else null
  // The chunk being fed, and its first tab at or after tab_from_ (or its
  // end): one look-ahead serves every line up to that tab.
  const char* chunk_begin_ = nullptr;
  const char* chunk_end_ = nullptr;
  const char* tab_from_ = nullptr;
  const char* next_tab_ = nullptr;
  Utf8PlainMap plain_map_;  // the byte kinds of the UTF-8 chunk being fed
  // WritePlainLine's output, handed on in large pieces (the stage is empty
  // whenever anything else writes); it has room for a copy of kCopyBytes
  // past the end of what it holds.
  static constexpr size_t kStageBytes = 16384, kCopyBytes = 64;
  std::unique_ptr<char[]> staged_;
  size_t staged_size_ = 0;
};

/// The whole reformatting of one text, for callers that hold it in memory.
std::string ReformatText(std::string_view text, int width, int tab_size,
                         TextEncoding encoding = TextEncoding::kShiftJis,
                         const LineRuleSettings& rule = {});

}  // namespace hx::reformatter
