// Output sinks of the command interpreter.
#include "command_interpreter/output.h"

#include <cstdarg>

#include "console.h"
#include "text.h"
#include "text_util.h"

namespace hx::command_interpreter {

// Formats into a string first, then hands it to the virtual Text, so each sink handles line ends
// its own way. An empty result is not passed on.
void Output::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = FormatTextV(format, args);
  if (!text.empty()) Text(text);
  va_end(args);
}

// A CR still held when the output ends has no LF coming, so it is written after all.
ConsoleOutput::~ConsoleOutput() {
  if (held_cr_) ConsoleWrite("\r");
}

void ConsoleOutput::Text(std::string_view text) { ConsoleWrite(text); }

// The console takes "\n" as its line end, so a stored CR LF loses its CR.
void ConsoleOutput::SetFileEncoding(FileEncoding encoding) {
  encoding_ = encoding;
  decoder_.reset();
  if (ReadThroughUtf8(encoding)) decoder_.emplace(encoding);
}

void ConsoleOutput::Raw(std::string_view raw) {
  // An EUC-JP or UTF-16 file is shown through UTF-8, as the viewer shows it.
  std::string decoded;
  if (decoder_) {
    decoder_->Decode(raw, false, &decoded);
    raw = decoded;
  }
  const std::string_view bytes = raw;
  if (bytes.empty()) return;
  std::string text;
  text.reserve(bytes.size() + 1);
  if (held_cr_ && !bytes.empty() && bytes[0] != '\n') text.push_back('\r');
  held_cr_ = false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      if (i + 1 == bytes.size()) {
        held_cr_ = true;
        continue;
      }
      if (bytes[i + 1] == '\n') continue;
    }
    text.push_back(bytes[i]);
  }
  // A file's text is shown as it is stored: an "&#x" in it is text.
  ConsoleWrite(text, TextEncodingAsRead(encoding_));
}

bool FileOutput::Open(const std::string& dos_path, bool append) {
  return append ? writer_.Append(dos_path) : writer_.Create(dos_path);
}

void FileOutput::Text(std::string_view text) { writer_.Write(text); }
void FileOutput::Raw(std::string_view bytes) { writer_.WriteRaw(bytes); }
bool FileOutput::Close() { return writer_.Close(); }

}  // namespace hx::command_interpreter
