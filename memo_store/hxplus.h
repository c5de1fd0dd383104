// hxplus: stores one file in the memo box and indexes it on the memo page.
#pragma once

#include <string>
#include <vector>

namespace hx::memo_store {

/// Runs hxplus with its command-line words (CP932); returns the exit status.
int RunHxplus(const std::vector<std::string>& words);

}  // namespace hx::memo_store
