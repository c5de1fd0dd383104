// The file side of hxcut: the source's raw blocks in, reformatter, one
// buffered writer out, then the name swaps.
#include "reformatter/reformat_file.h"

#include <memory>
#include <optional>

#include "dos_file.h"
#include "dos_path.h"
#include "dos_text.h"
#include "file_rewrite.h"
#include "file_text.h"
#include "interrupt.h"
#include "reformatter/reformat.h"
#include "text_util.h"

namespace hx::reformatter {
namespace {

// Input is read, and output handed to the writer, in blocks of about this
// size: small enough that a block stays in the cache while it is reformatted.
constexpr size_t kBlockBytes = 256 * 1024;

bool SameFile(const std::string& a, const std::string& b) {
  return EqualsFold(DosAbsolutePath(a), DosAbsolutePath(b)) || DosSameFile(a, b);
}

// Why a block of the source cannot be reformatted whole, or kSuccess; `text`
// is what the reformatter gets of it. The result holds only the text up to
// the first Ctrl+Z, and a NUL byte ends a line for the reformatter: a file
// with either would lose bytes that the one backup keeps only until the next
// run. Line ends (and more Ctrl+Z bytes) after the mark are what editors
// leave and are let go.
ReformatResult CheckBlock(std::string_view raw, bool* after_eof, std::string_view* text) {
  *text = {};
  size_t eof = 0;
  if (!*after_eof) {
    eof = raw.find(kDosEof);
    *text = raw.substr(0, eof);
    if (text->find('\0') != std::string_view::npos) return ReformatResult::kNulBytes;
    if (eof == std::string_view::npos) return ReformatResult::kSuccess;
    *after_eof = true;
  }
  if (raw.find_first_not_of("\r\n\x1a", eof) != std::string_view::npos)
    return ReformatResult::kDataAfterEof;
  return ReformatResult::kSuccess;
}

// The line end of the text's first line: CR LF or LF. `text` is the text of
// the first block; when more of the text follows from byte `more_at` of the
// source, a first line longer than the block is read on to its end. A text
// with no line end at all takes LF, the line end of such files on this host.
std::string_view OwnLineEnd(DosFile* source, std::string_view text, long more_at) {
  constexpr std::string_view kCrLf = "\r\n";
  if (const size_t lf = text.find('\n'); lf != std::string_view::npos)
    return lf > 0 && text[lf - 1] == '\r' ? kCrLf : "\n";
  bool cr_before = !text.empty() && text.back() == '\r';
  std::unique_ptr<char[]> buf(new char[kBlockBytes]);
  for (long at = more_at; at >= 0;) {
    const long got = source->ReadAt(at, buf.get(), kBlockBytes);
    if (got <= 0) break;
    const std::string_view raw(buf.get(), static_cast<size_t>(got));
    const std::string_view more = raw.substr(0, raw.find(kDosEof));
    if (const size_t lf = more.find('\n'); lf != std::string_view::npos)
      return (lf > 0 ? more[lf - 1] == '\r' : cr_before) ? kCrLf : "\n";
    if (more.size() < raw.size()) break;
    cr_before = raw.back() == '\r';
    at += got;
  }
  return "\n";
}

// Reformats the whole source into the open writer in one pass, which also
// checks that the result keeps every byte of it. The source's bytes go to the
// reformatter as they were read, CR LF and all. The encoding and the line
// end are decided on the first block.
ReformatResult ReformatStream(DosFile* source, TextWriter* writer, int width, int tab_size,
                              const LineRuleSettings& rule) {
  static_assert(kBlockBytes >= kDetectionBytes);
  std::unique_ptr<char[]> block(new char[kBlockBytes]);
  std::string out;
  out.reserve(kBlockBytes * 2);
  std::optional<Reformatter> reformatter;
  bool write_ok = true;
  bool after_eof = false;
  // A Shift-JIS file is a DOS text: every line ends in CR LF, the last none.
  // Other files keep the line end their first line has, and their final one.
  bool keeps_own_line_ends = false;
  bool ends_with_line_end = false;
  bool decided = false;
  FileEncoding file_encoding = FileEncoding::kShiftJis;
  std::optional<FileTextDecoder> decoder;
  std::string decoded;
  std::string encoded;
  // What goes to the file of `out`: itself, not a copy, or its EUC-JP form.
  const auto file_bytes = [&]() -> std::string_view {
    if (!decoder) return out;
    encoded = Utf8ToEucJp(out);
    return encoded;
  };
  for (;;) {
    if (Interrupted()) return ReformatResult::kInterrupted;
    const long got = source->ReadFull(block.get(), kBlockBytes);
    if (got < 0) return ReformatResult::kReadFailed;
    const std::string_view raw(block.get(), static_cast<size_t>(got));
    if (!decided) {
      decided = true;
      file_encoding = FileEncodingOfText(raw.substr(0, kDetectionBytes));
      // A UTF-16 file's every other byte is a NUL to the reformatter.
      if (file_encoding == FileEncoding::kUtf16Le || file_encoding == FileEncoding::kUtf16Be)
        return ReformatResult::kUtf16;
      if (file_encoding == FileEncoding::kEucJp) decoder.emplace(file_encoding);
    }
    std::string_view text;
    const ReformatResult refused = CheckBlock(raw, &after_eof, &text);
    if (refused != ReformatResult::kSuccess) return refused;
    // An EUC-JP text is reformatted in UTF-8 and written back in EUC-JP.
    if (decoder) {
      decoded.clear();
      decoder->Decode(text, raw.size() < kBlockBytes || after_eof, &decoded);
      text = decoded;
    }
    // Every byte of the text but the line ends is written as it is (a
    // byte-order mark included).
    if (!reformatter) {
      const TextEncoding encoding = TextEncodingAsRead(file_encoding);
      keeps_own_line_ends = encoding != TextEncoding::kShiftJis;
      reformatter.emplace(width, tab_size, &out,
                          keeps_own_line_ends
                              ? OwnLineEnd(source, text, after_eof ? -1 : static_cast<long>(got))
                              : std::string_view("\r\n"),
                          encoding, rule);
    }
    if (!text.empty()) ends_with_line_end = text.back() == '\n';
    reformatter->FeedDos(text);
    if (out.size() >= kBlockBytes) {
      write_ok = write_ok && writer->WriteRaw(file_bytes());
      out.clear();
    }
    if (raw.size() < kBlockBytes) break;
  }
  if (Interrupted()) return ReformatResult::kInterrupted;
  reformatter->Finish(keeps_own_line_ends && ends_with_line_end);
  write_ok = write_ok && writer->WriteRaw(file_bytes());
  return write_ok ? ReformatResult::kSuccess : ReformatResult::kWriteFailed;
}

// Why `source` must not be rewritten, or kSuccess.
ReformatResult CheckSource(const std::string& source) {
  const int attributes = DosGetAttributes(source);
  if (attributes < 0) return ReformatResult::kNoSource;
  if ((attributes & kAttrDirectory) != 0 || DosIsSpecialFile(source))
    return ReformatResult::kNotRegularFile;
  if ((attributes & kAttrReadOnly) != 0) return ReformatResult::kSourceReadOnly;
  return ReformatResult::kSuccess;
}

ReformatResult StartResult(FileRewrite::Start start) {
  switch (start) {
    case FileRewrite::Start::kReady: return ReformatResult::kSuccess;
    case FileRewrite::Start::kFolderBusy: return ReformatResult::kFolderBusy;
    case FileRewrite::Start::kWorkFileLeft: return ReformatResult::kWorkFileLeft;
    case FileRewrite::Start::kOwnerNotKept: return ReformatResult::kOwnerNotKept;
    case FileRewrite::Start::kNoWorkFile: break;
  }
  return ReformatResult::kNoWorkFile;
}

ReformatResult SwapResult(FileRewrite::Finish finish) {
  switch (finish) {
    case FileRewrite::Finish::kDone: return ReformatResult::kSuccess;
    case FileRewrite::Finish::kSourceKeepsName: return ReformatResult::kSourceKeepsName;
    case FileRewrite::Finish::kWorkKeepsName: return ReformatResult::kWorkKeepsName;
    case FileRewrite::Finish::kWriteFailed: break;
  }
  return ReformatResult::kWriteFailed;
}

}  // namespace

ReformatResult ReformatFile(const std::string& source_as_given, int width, int tab_size,
                            const LineRuleSettings& rule) {
  // The reformatted file takes exactly the source's name, letter case included.
  const std::string source = DosStoredPath(source_as_given);
  // Creating the work file would empty such a source before it is read, and
  // deleting the backup would remove it.
  if (SameFile(source, kWorkFile) || SameFile(source, kBackupFile))
    return ReformatResult::kSourceIsWorkFile;

  const ReformatResult refused = CheckSource(source);
  if (refused != ReformatResult::kSuccess) return refused;

  DosFile reader;
  if (!reader.Open(source, DosFile::Mode::kRead)) return ReformatResult::kReadFailed;
  FileRewrite rewrite;
  const ReformatResult started = StartResult(rewrite.Begin(source, kWorkFile, kBackupFile));
  if (started != ReformatResult::kSuccess) return started;
  const ReformatResult result = ReformatStream(&reader, &rewrite.writer(), width, tab_size, rule);
  (void)reader.Close();  // only read
  // An incomplete work file is of no use to anyone; the source is untouched.
  if (result != ReformatResult::kSuccess) return result;
  return SwapResult(rewrite.Swap());
}

std::string ResultMessage(ReformatResult result) {
  switch (result) {
    case ReformatResult::kSuccess: return "";
    case ReformatResult::kNoSource:  // 整形元ファイルがありません。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x82\xa0\x82\xe8"
             "\x82\xdc\x82\xb9\x82\xf1\x81\x42";
    case ReformatResult::kNoWorkFile:  // 作業用ファイルが作れません。
      return "\n\x8d\xec\x8b\xc6\x97\x70\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x8d\xec\x82\xea"
             "\x82\xdc\x82\xb9\x82\xf1\x81\x42";
    case ReformatResult::kSourceKeepsName:  // 元ファイルのリネームができません。
      return "\n\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x83\x8a\x83\x6c\x81\x5b\x83\x80"
             "\x82\xaa\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x81\x42";
    case ReformatResult::kWorkKeepsName:  // 整形済みファイルを元ファイルにできません。
      return "\n\x90\xae\x8c\x60\x8d\xcf\x82\xdd\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8c\xb3"
             "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc9\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1"
             "\x81\x42";
    case ReformatResult::kReadFailed:  // 整形元ファイルが読めません。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x93\xc7\x82\xdf"
             "\x82\xdc\x82\xb9\x82\xf1\x81\x42";
    case ReformatResult::kWriteFailed:  // 作業用ファイルに書き込めません。
      return "\n\x8d\xec\x8b\xc6\x97\x70\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc9\x8f\x91\x82\xab"
             "\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81\x42";
    case ReformatResult::kNotRegularFile:  // 整形元ファイルは普通のファイルではありません。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd\x95\x81\x92\xca"
             "\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc"
             "\x82\xb9\x82\xf1\x81\x42";
    case ReformatResult::kSourceReadOnly:  // 整形元ファイルに書き込めません。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc9\x8f\x91\x82\xab"
             "\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81\x42";
    case ReformatResult::kDataAfterEof:  // 整形元ファイルの Ctrl+Z の後にデータがあります。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc Ctrl+Z "
             "\x82\xcc\x8c\xe3\x82\xc9\x83\x66\x81\x5b\x83\x5e\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
             "\x82\xb7\x81\x42";
    case ReformatResult::kNulBytes:  // 整形元ファイルに NUL バイトがあります。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc9 NUL "
             "\x83\x6f\x83\x43\x83\x67\x82\xaa\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42";
    case ReformatResult::kUtf16:  // 整形元ファイルは UTF-16 です。整形できません。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd UTF-16 "
             "\x82\xc5\x82\xb7\x81\x42\x90\xae\x8c\x60\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1"
             "\x81\x42";
    case ReformatResult::kInterrupted:  // 中断しました。
      return "\n\x92\x86\x92\x66\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";
    case ReformatResult::
        kSourceIsWorkFile:  // 整形元ファイルと作業用・バックアップファイルが同じ名前です。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc6\x8d\xec\x8b\xc6"
             "\x97\x70\x81\x45\x83\x6f\x83\x62\x83\x4e\x83\x41\x83\x62\x83\x76\x83\x74\x83\x40"
             "\x83\x43\x83\x8b\x82\xaa\x93\xaf\x82\xb6\x96\xbc\x91\x4f\x82\xc5\x82\xb7\x81\x42";
    case ReformatResult::
        kFolderBusy:  // このフォルダーでは別のプログラムがファイルを書き換えています。
      return "\n\x82\xb1\x82\xcc\x83\x74\x83\x48\x83\x8b\x83\x5f\x81\x5b\x82\xc5\x82\xcd\x95\xca"
             "\x82\xcc\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xaa\x83\x74\x83\x40\x83\x43"
             "\x83\x8b\x82\xf0\x8f\x91\x82\xab\x8a\xb7\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7"
             "\x81\x42";
    case ReformatResult::kWorkFileLeft:  // 作業用ファイル _hxcut_.tmp が既にあります。
      return "\n\x8d\xec\x8b\xc6\x97\x70\x83\x74\x83\x40\x83\x43\x83\x8b _hxcut_.tmp "
             "\x82\xaa\x8a\xf9\x82\xc9\x82\xa0\x82\xe8\x82\xdc\x82\xb7\x81\x42";
    case ReformatResult::kOwnerNotKept:  // 元ファイルの所有者とグループを保てません。
      return "\n\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x8f\x8a\x97\x4c\x8e\xd2\x82\xc6"
             "\x83\x4f\x83\x8b\x81\x5b\x83\x76\x82\xf0\x95\xdb\x82\xc4\x82\xdc\x82\xb9\x82\xf1"
             "\x81\x42";
  }
  return "";
}

}  // namespace hx::reformatter
