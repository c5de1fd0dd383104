// hxlink as a whole: command line, the check or the list, and the viewer.
#pragma once

#include <string>
#include <vector>

namespace hx::link_check {

inline constexpr int kStatusClean = 0;   // nothing broken; with /B: some page links there
inline constexpr int kStatusFound = 1;   // something broken; with /B: no page links there
inline constexpr int kStatusFailed = 2;  // nothing checked: a start page or output page failed

/// Runs hxlink; returns the exit status.
int RunHxlink(const std::vector<std::string>& words);

/// The start page "hxlink /B PAGE" walks from: the "start.hpt" of PAGE's
/// folder, or of the folder above it while that one has a "start.hpt" too,
/// up to the topmost; PAGE's folder's when none is there.
std::string DefaultStartFor(const std::string& dos_page);

}  // namespace hx::link_check
