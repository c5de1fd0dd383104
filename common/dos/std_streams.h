// Standard input and output of the process pointed at files for the time a
// program runs ("<" and ">" for programs we start), then put back.
#pragma once

#include <string>

namespace hx {

class StandardStreamRedirect {
 public:
  StandardStreamRedirect() = default;
  StandardStreamRedirect(const StandardStreamRedirect&) = delete;
  StandardStreamRedirect& operator=(const StandardStreamRedirect&) = delete;
  /// Puts back whatever was redirected.
  ~StandardStreamRedirect();

  /// Standard input from an existing file; false when it cannot be opened.
  bool Input(const std::string& dos_path);
  /// Standard output into a file, created or appended to; false on failure.
  bool Output(const std::string& dos_path, bool append);
  /// Standard input that holds nothing, and standard output that goes
  /// nowhere (the device NUL); false on failure.
  bool EmptyInput();
  bool DiscardOutput();

 private:
  int saved_input_ = -1;
  int saved_output_ = -1;
};

}  // namespace hx
