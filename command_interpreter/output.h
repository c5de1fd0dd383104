// Where a command's output goes: the console, or a redirection file that
// receives the CP932 bytes unconverted with CR LF line ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dos_file.h"
#include "file_text.h"

namespace hx::command_interpreter {

class Output {
 public:
  virtual ~Output() = default;
  /// Text of our own; "\n" is a line end.
  virtual void Text(std::string_view text) = 0;
  /// Bytes of a file as they are stored (type).
  virtual void Raw(std::string_view bytes) = 0;
  /// The encoding of the file whose bytes Raw gets next: a sink that shows
  /// text shows them as that encoding; the others keep the bytes.
  virtual void SetFileEncoding(FileEncoding) {}
  /// printf-style Text.
  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

/// Console output through the platform layer.
class ConsoleOutput : public Output {
 public:
  ~ConsoleOutput() override;
  void Text(std::string_view text) override;
  void Raw(std::string_view bytes) override;
  void SetFileEncoding(FileEncoding encoding) override;

 private:
  bool held_cr_ = false;  // a CR at the end of one piece, waiting for its LF
  FileEncoding encoding_ = FileEncoding::kShiftJis;
  std::optional<FileTextDecoder> decoder_;  // for EUC-JP and UTF-16 files
};

/// Output into a file (">" creates it, ">>" appends).
class FileOutput : public Output {
 public:
  bool Open(const std::string& dos_path, bool append);
  void Text(std::string_view text) override;
  void Raw(std::string_view bytes) override;
  /// Flushes and closes; false when anything failed to reach the file.
  bool Close();

 private:
  TextWriter writer_;
};

/// Output that goes nowhere: the device NUL.
class NullOutput : public Output {
 public:
  void Text(std::string_view) override {}
  void Raw(std::string_view) override {}
};

/// Output kept in memory, for the unit tests of the commands (commands_test.cpp).
class StringOutput : public Output {
 public:
  void Text(std::string_view text) override { text_ += text; }
  void Raw(std::string_view bytes) override { text_ += bytes; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace hx::command_interpreter
