// The question before a page a tool writes replaces a file of that name.
#pragma once

#include <string>

namespace hx {

/// Asks "%s がすでにあります。オーバーライトするなら=(CR)" when `output_page`
/// exists and is not read-only (a read-only one is not asked about: creating
/// it fails next); true when there is nothing to ask or the answer is Enter.
bool AskOverwrite(const std::string& output_page);

}  // namespace hx
