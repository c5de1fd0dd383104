// Where a page or file of the hypertext lands in the site, and the links
// between them: file names that stay apart on a disk blind to letter case,
// and URLs that work from file:// as from any static web server.
#pragma once

#include <string>
#include <string_view>

namespace hx::web_export {

/// The site's form of one host file or folder name (UTF-8 or raw bytes): the
/// name as it is when it holds no capital letter A to Z and no "~"; else the
/// name with "~" and a lower-case hexadecimal mask of which of its letters
/// are capitals inserted before its extension ("START.HPT" -> "START~f.HPT",
/// the mask read from the last letter). Two names that differ only in
/// letter case so get names that differ beyond it. A byte that is no UTF-8,
/// and a "%", are written "%HH". With `always_mask`, the mask is added to
/// any name.
std::string SiteComponent(std::string_view host_name, bool always_mask = false);

/// The site path ("/" between names) of a host path below `root_folder`
/// (both absolute; the folder without a "/" at its end), each name in its
/// site form; a host path elsewhere goes below the folder "~" by its whole
/// path.
std::string SitePath(std::string_view host_path, std::string_view root_folder);

/// The site path of a page: its SitePath and ".html".
std::string PageSitePath(std::string_view host_path, std::string_view root_folder);
/// The site path of a copied file: its SitePath, where a name that ends in
/// ".html" (in any case) takes its mask, so that no copy takes the place of
/// a page (the page "x" is "x.html", the file "x.html" is "x~0.html").
std::string FileSitePath(std::string_view host_path, std::string_view root_folder);

/// The relative URL from the site file `from` to the site file `to` (both
/// site paths), each byte that a URL path cannot hold as it is written "%HH".
std::string RelativeUrl(std::string_view from, std::string_view to);

/// The relative URL from the site file `from` to the site's root folder:
/// "" at the top, else "../" for each folder `from` is in.
std::string UrlToRoot(std::string_view from);

/// `path` with every byte but the letters, digits, "-", ".", "_", "~" and "/"
/// written "%HH".
std::string UrlEscape(std::string_view path);

}  // namespace hx::web_export
