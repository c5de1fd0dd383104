// The file side of hxcut: text reader in, reformatter, one buffered writer
// out, then the name swaps.
#include "reformatter/reformat_file.h"

#include "common/dos_file.h"
#include "common/dos_path.h"
#include "common/text_util.h"
#include "reformatter/reformat.h"

namespace hx::reformatter {
namespace {

// Input is read, and output handed to the writer, in blocks of about this size.
constexpr size_t kBlockBytes = 64 * 1024;

bool SameFile(const std::string& a, const std::string& b) {
  return EqualsFold(DosAbsolutePath(a), DosAbsolutePath(b)) || DosSameFile(a, b);
}

// A rename as DOS does it: within one drive only.
bool RenameWithinDrive(const std::string& from, const std::string& to) {
  if (DosAbsolutePath(from).substr(0, 1) != DosAbsolutePath(to).substr(0, 1)) return false;
  return DosRename(from, to);
}

// Reformats the whole source into the open writer; false on a read error.
bool ReformatStream(TextReader* reader, TextWriter* writer, int width, int tab_size,
                    bool* write_ok) {
  std::string out, chunk;
  out.reserve(kBlockBytes * 2);
  // Line ends go out as CR LF already; every other byte of the text is written
  // as it is, so the raw write stores what a text-mode write would.
  Reformatter reformatter(width, tab_size, &out, "\r\n");
  *write_ok = true;
  while (reader->ReadPiece(&chunk, kBlockBytes)) {
    reformatter.Feed(chunk);
    if (out.size() >= kBlockBytes) {
      *write_ok = *write_ok && writer->WriteRaw(out);
      out.clear();
    }
  }
  reformatter.Finish();
  *write_ok = *write_ok && writer->WriteRaw(out);
  return !reader->Failed();
}

// The source's path with its name spelt as the directory holds it, so that
// the reformatted file takes exactly the source's name, letter case included.
std::string StoredName(const std::string& source) {
  const std::string absolute = DosAbsolutePath(source);
  const PathParts parts = SplitDosPath(absolute);
  DosFinder finder;
  DosDirEntry entry;
  for (bool found = finder.First(absolute, kAttrHidden | kAttrSystem, &entry); found;
       found = finder.Next(&entry)) {
    if (EqualsFold(entry.name, parts.file)) return parts.directory + "\\" + entry.name;
  }
  return source;
}

}  // namespace

ReformatResult ReformatFile(const std::string& source_as_given, int width, int tab_size) {
  const std::string source = StoredName(source_as_given);
  // Creating the work file would empty such a source before it is read, and
  // deleting the backup would remove it.
  if (SameFile(source, kWorkFile) || SameFile(source, kBackupFile))
    return ReformatResult::kSourceIsWorkFile;

  TextReader reader;
  if (!reader.Open(source)) return ReformatResult::kNoSource;
  TextWriter writer;
  if (!writer.Create(kWorkFile)) {
    reader.Close();
    return ReformatResult::kNoWorkFile;
  }
  bool write_ok = false;
  bool read_ok = ReformatStream(&reader, &writer, width, tab_size, &write_ok);
  reader.Close();
  write_ok = writer.Close() && write_ok;
  if (!read_ok || !write_ok) {
    // An incomplete work file is of no use to anyone; the source is untouched.
    DosDelete(kWorkFile);
    return read_ok ? ReformatResult::kWriteFailed : ReformatResult::kReadFailed;
  }

  DosDelete(kBackupFile);
  if (!RenameWithinDrive(source, kBackupFile)) return ReformatResult::kSourceKeepsName;
  if (!RenameWithinDrive(kWorkFile, source)) return ReformatResult::kWorkKeepsName;
  return ReformatResult::kSuccess;
}

std::string ResultMessage(ReformatResult result) {
  switch (result) {
    case ReformatResult::kSuccess:
      return "";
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
    case ReformatResult::kSourceIsWorkFile:  // 整形元ファイルと作業用・バックアップファイルが同じ名前です。
      return "\n\x90\xae\x8c\x60\x8c\xb3\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc6\x8d\xec\x8b\xc6"
             "\x97\x70\x81\x45\x83\x6f\x83\x62\x83\x4e\x83\x41\x83\x62\x83\x76\x83\x74\x83\x40"
             "\x83\x43\x83\x8b\x82\xaa\x93\xaf\x82\xb6\x96\xbc\x91\x4f\x82\xc5\x82\xb7\x81\x42";
  }
  return "";
}

}  // namespace hx::reformatter
