// The end of a run that Ctrl+C stopped while it wrote a page.
#pragma once

#include <string>

#include "common/dos_file.h"

namespace hx {

/// Closes and removes the page begun at `dos_path`, so that no part of it is
/// taken for the whole, and shows "^C"; returns kInterruptedStatus.
int AbandonInterruptedPage(TextWriter& page, const std::string& dos_path);

}  // namespace hx
