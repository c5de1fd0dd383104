// The end of a run that Ctrl+C stopped while it wrote a page.
#pragma once

#include <string>

#include "dos_file.h"

namespace hx {

/// Discards the page begun (TextWriter::CreateReplacing), so that no part of
/// it is taken for the whole and the previous page stays, and shows "^C";
/// returns kInterruptedStatus.
int AbandonInterruptedPage(TextWriter& page);

}  // namespace hx
