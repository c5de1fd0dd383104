// Preview of the file to store.
#include "memo_store/memo_preview.h"

#include <algorithm>

#include "console.h"
#include "dos_file.h"
#include "dos_text.h"
#include "file_text.h"
#include "text.h"
#include "text_detect.h"

namespace hx::memo_store {

Preview BuildPreview(std::string_view head) {
  Preview preview;
  if (!head.empty() && head.front() == '.') {
    // The cast keeps bytes from 0x80 up, as Japanese text has them, out of the control range where
    // char is signed. A control byte ends the title, so ".My title\tx" gives ".My title".
    auto title_end = std::find_if(head.begin(), head.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    preview.keyword.assign(head.begin(), title_end);
    preview.text = std::string(head.substr(0, head.find('\0')));
    return preview;
  }
  int line_ends = 0;
  size_t stop = 0;
  // The step past a line end happens before the count is tested again, so the tenth "\n" is part
  // of the text; at a NUL, stop stays on it.
  for (; stop < head.size() && line_ends < 10; ++stop) {
    if (head[stop] == '\0') {
      preview.binary = true;
      break;
    }
    if (head[stop] == '\n') ++line_ends;
  }
  preview.text = std::string(head.substr(0, stop));
  return preview;
}

std::string UnreadableMessage(std::string_view lead, const std::string& file) {
  std::string message = std::string(lead) + " " + file;
  switch (WhyNotReadable(file)) {
    case ReadRefusal::kMissing: return message + " is not found.";
    case ReadRefusal::kNotRegularFile: return message + " is not a regular file.";
    case ReadRefusal::kCannotRead: break;
  }
  return message + " cannot be read.";
}

namespace {

// The first kPreviewBytes of the file's text as the text reader gives them
// (CR LF read as "\n", nothing after a Ctrl+Z), with the encoding the file
// is in, decided on its head as every program decides it. EUC-JP and UTF-16
// text is taken to UTF-8 first, so that the preview shows characters. A
// read error leaves the head empty.
void ReadPreviewHead(DosFile* file, std::string* head, TextEncoding* encoding) {
  std::string text(kDetectionBytes, '\0');
  text.resize(static_cast<size_t>(std::max(0L, file->ReadFull(text.data(), text.size()))));
  const FileEncoding file_encoding = FileEncodingOfText(text);
  *encoding = TextEncodingAsRead(file_encoding);
  if (ReadThroughUtf8(file_encoding)) text = FileTextToUtf8(file_encoding, text);
  text.resize(DosTextDecodeInPlace(text.data(), text.size()));
  *head = text.substr(0, kPreviewBytes);
}

}  // namespace

Keyword ShowPreview(const std::string& file) {
  DosFile reader;
  if (!reader.Open(file, DosFile::Mode::kRead)) {
    ConsoleWrite(UnreadableMessage("-----File", file));
    return Keyword{};
  }
  ConsoleWrite("\n---------- File top ----------\n");
  std::string head;
  TextEncoding encoding = TextEncoding::kShiftJis;
  ReadPreviewHead(&reader, &head, &encoding);
  (void)reader.Close();  // read only: nothing is lost when closing fails

  Preview preview = BuildPreview(head);
  if (preview.binary) {
    ConsoleWrite("\n----------Data is binary ----------\n");
    ConsoleWrite("----------Data is binary ----------\n");
  } else {
    ConsoleWrite(preview.text, encoding);
  }
  ConsoleWrite("\n------------------------------\n");
  // The title is text: the index gets its bytes, converted only when the
  // index is in the other encoding.
  return Keyword{preview.keyword, encoding, false};
}

}  // namespace hx::memo_store
