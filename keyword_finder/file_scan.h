// The scan stage: one listed file read and searched (or only its first line
// read, in a listing), its result lines handed on in order.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "keyword_finder/command_line.h"
#include "keyword_finder/file_list.h"
#include "keyword_finder/hit_scanner.h"
#include "keyword_match.h"

namespace hx::keyword_finder {

enum class FileOutcome { kRead, kCannotOpen, kNotRegularFile, kReadError };

/// What every file of a run is scanned for.
struct ScanSettings {
  bool listing = false;
  PickupMode pickup = PickupMode::kFirstLine;
  char open_button = '<';
  char close_button = '>';
};

/// Scans files one after another with one read buffer, each file for the
/// keyword in its own encoding (decided on its first block).
class FileScanner {
 public:
  /// A result line and its page form (see PageLine).
  using LineSink = std::function<void(const std::string& line, TextEncoding form)>;

  /// `each_block`, when given, is called after each block read. The lines
  /// are made in the form of a page that has turned UTF-8 once
  /// `*page_utf8` (when given) is set; it is only a hint, as either form is
  /// right for a page that is still Shift-JIS.
  FileScanner(const KeywordMatchers& matchers, const ScanSettings& settings,
              std::function<void()> each_block = nullptr,
              const std::atomic<bool>* page_utf8 = nullptr);

  /// Reads `file` and gives each result line, stored as the page file holds
  /// it (ending in CR LF, every "\n" so written), to `put`.
  /// Stops early once `*cancel` is set or Ctrl+C came. Lines already given stay given when
  /// a read fails half-way.
  FileOutcome Scan(const ListedFile& file, const LineSink& put,
                   const std::atomic<bool>* cancel = nullptr);

 private:
  const KeywordMatchers& matchers_;
  const ScanSettings settings_;
  const std::function<void()> each_block_;
  const std::atomic<bool>* const page_utf8_;
  TextEncoding encoding_ = TextEncoding::kShiftJis;  // the file's
  // The file's, or UTF-8 when its name shows a character Shift-JIS lacks.
  TextEncoding lines_encoding_ = TextEncoding::kShiftJis;
  HitScanner scanner_;
  // The file's hit line start and the hit line being made: their room is
  // kept from file to file.
  std::string line_start_;
  std::string hit_line_;
};

}  // namespace hx::keyword_finder
