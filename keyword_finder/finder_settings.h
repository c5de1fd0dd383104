// The keyword finder's settings: defaults, then its own reading of the
// configuration file.
#pragma once

#include <string>
#include <string_view>

namespace hx::keyword_finder {

constexpr std::string_view kDefaultResultName = "hxfk.hpt";
constexpr std::string_view kDefaultReferenceName = "hxtree.hpt";

struct FinderSettings {
  std::string viewer_program = "hxnav.exe";
  std::string result_name = std::string(kDefaultResultName);  // empty means the default
  std::string reference_name;                                 // empty means "hxtree.hpt"
  char open_button = '<';
  char close_button = '>';
  int threads = 0;  // worker threads of the search; 0 means one per usable core
};

/// The result page name in use: the configured one, or "hxfk.hpt" when empty.
std::string EffectiveResultName(const FinderSettings& settings);

/// Applies the configuration text (the whole file, DOS text already decoded)
/// to `settings`, read in pieces of 127 characters as the file is:
/// ";" comments, "." bindings (reading stops after the
/// hundredth), the result page name key, "hxfk=", "hxnav=", "button=",
/// "hxfk_threads=".
void ApplyFinderConfig(std::string_view text, FinderSettings* settings);

/// Reads the configuration file named by HXNAV into `settings`; an unset
/// variable or an unreadable file leaves the defaults, silently. Then
/// HXFK_THREADS, when it holds a count, sets the worker threads.
void LoadFinderConfig(FinderSettings* settings);

}  // namespace hx::keyword_finder
