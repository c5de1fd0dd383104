// The command lines that the interactive commands build, as pure functions.
#pragma once

#include <string>
#include <string_view>

#include "viewer/viewer_state.h"

namespace hx::viewer {

/// Edit's command line for the page on line `line_number` (1-based): the
/// "tedhx" form, the editor line tag form, the tag editor option form, or
/// the editor and the page alone.
std::string BuildEditCommand(const ViewerConfig& config, const std::string& page_path,
                             int line_number);

/// `text` with its first "%" replaced by `replacement`; further "%" stay.
/// Unchanged when it holds none.
std::string ReplaceFirstPercent(std::string_view text, std::string_view replacement);

/// The file that File copy mode copies out of a button target: from the
/// character after the last blank before the first "." to the end; ".none."
/// when the target holds no ".".
std::string SelectCopyFile(std::string_view target);
inline constexpr std::string_view kNoCopyFile = ".none.";

}  // namespace hx::viewer
