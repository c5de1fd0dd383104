// The hxcut run: settings, help, confirmation, reformatting and its report.
#pragma once

#include <string>
#include <vector>

namespace hx::reformatter {

/// Runs hxcut with its command-line words (CP932); returns the exit status.
int RunHxcut(const std::vector<std::string>& words);

}  // namespace hx::reformatter
