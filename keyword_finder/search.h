// The search: reads each listed file once and writes the result page.
#pragma once

#include "keyword_finder/command_line.h"
#include "keyword_finder/finder_settings.h"

namespace hx::keyword_finder {

enum class SearchStatus { kLines, kNoFile, kSearchError, kInterrupted };

struct SearchOutcome {
  SearchStatus status = SearchStatus::kLines;
  long lines = 0;  // result lines written, with kLines
};

/// The most worker threads a search uses.
constexpr int kSearchThreadsMax = 256;

/// The worker threads of a search: the configured count, else one per core
/// the process may run on.
int SearchThreads(const FinderSettings& settings);

/// Builds the file list, then searches (or lists) the files and writes the
/// result page, with a "." on the console for each file. Ctrl+C ends the
/// search with kInterrupted (the lines written so far stay in the page).
SearchOutcome RunSearch(const FinderRequest& request, const FinderSettings& settings);

}  // namespace hx::keyword_finder
