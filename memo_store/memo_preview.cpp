// Preview of the file to store.
#include "memo_store/memo_preview.h"

#include <algorithm>

#include "console.h"
#include "dos_file.h"
#include "text.h"

namespace hx::memo_store {

Preview BuildPreview(std::string_view head) {
  Preview preview;
  if (!head.empty() && head.front() == '.') {
    auto title_end = std::find_if(head.begin(), head.end(),
                                  [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    preview.keyword.assign(head.begin(), title_end);
    preview.text = std::string(head.substr(0, head.find('\0')));
    return preview;
  }
  int line_ends = 0;
  size_t stop = 0;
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

Keyword ShowPreview(const std::string& file) {
  TextReader reader;
  if (!reader.Open(file)) {
    ConsoleWrite(UnreadableMessage("-----File", file));
    return Keyword{};
  }
  ConsoleWrite("\n---------- File top ----------\n");
  std::string head;
  for (int c; head.size() < kPreviewBytes && (c = reader.GetChar()) >= 0;)
    head.push_back(static_cast<char>(c));
  reader.Close();

  Preview preview = BuildPreview(head);
  const TextEncoding encoding = EncodingOfText(head);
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
