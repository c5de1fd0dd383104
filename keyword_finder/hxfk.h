// One run of the keyword finder: configuration, command line, help or
// confirmation, search, then the viewer or a report.
#pragma once

#include <string>
#include <vector>

#include "keyword_finder/command_line.h"

namespace hx::keyword_finder {

/// The question asked before the run, built from the request.
std::string ConfirmationQuestion(const FinderRequest& request, const std::string& result_name);

/// Runs the finder on the argument words; returns the exit status. Returns
/// only when the viewer was not started.
int RunHxfk(const std::vector<std::string>& words);

}  // namespace hx::keyword_finder
