// index.html: the tree of page titles as the title-tree builder makes it
// from the start page, each entry a link to its page in the site.
#pragma once

#include <string>

#include "web_export/site_folder.h"
#include "web_export/site_pages.h"

namespace hx::web_export {

enum class IndexEnd {
  kWritten,
  kCut,     // the tree passed `limit_bytes` and ends after its last whole entry
  kFailed,  // the file could not be written
};

/// Writes index.html for the site `pages` built from `start_page` (absolute),
/// names in the tree taken from the start page's folder. The tree stops
/// once its text would pass `limit_bytes`.
IndexEnd WriteSiteIndex(const std::string& start_page, SitePages& pages, long long limit_bytes,
                        SiteFolder* folder);

}  // namespace hx::web_export
