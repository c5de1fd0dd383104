// Where a page or file lands in the site, and the links between them.
#include "web_export/site_name.h"

#include "text.h"
#include "text_util.h"

namespace hx::web_export {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kLowerHex[] = "0123456789abcdef";
// The folder of the pages that lie outside the start page's folder: no host
// name takes this site form, since a "~" in a name always adds a mask.
constexpr std::string_view kOutsideFolder = "~";

bool IsAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void AppendPercent(unsigned char c, std::string* out) {
  out->push_back('%');
  out->push_back(kHex[c >> 4]);
  out->push_back(kHex[c & 15]);
}

// The mask of capitals among the letters of `name`, the last letter in the
// lowest bit, as hexadecimal digits without leading zeros ("0" for none).
std::string CapitalMask(std::string_view name) {
  std::string bits;
  for (unsigned char c : name) {
    if (IsAsciiLetter(c)) bits.push_back(c <= 'Z' ? '1' : '0');
  }
  std::string digits;
  int value = 0;
  int weight = 1;
  for (size_t i = bits.size(); i-- > 0;) {
    if (bits[i] == '1') value += weight;
    weight *= 2;
    if (weight == 16 || i == 0) {
      digits.insert(digits.begin(), kLowerHex[value]);
      value = 0;
      weight = 1;
    }
  }
  while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
  return digits.empty() ? "0" : digits;
}

bool EndsInHtml(std::string_view name) {
  constexpr std::string_view kHtml = ".html";
  if (name.size() < kHtml.size()) return false;
  return EqualsFold(name.substr(name.size() - kHtml.size()), kHtml);
}

std::string_view ParentFolder(std::string_view site_path) {
  const size_t slash = site_path.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : site_path.substr(0, slash + 1);
}

}  // namespace

std::string SiteComponent(std::string_view host_name, bool always_mask) {
  std::string name;
  for (size_t i = 0; i < host_name.size();) {
    const auto c = static_cast<unsigned char>(host_name[i]);
    const size_t length = c < 0x80 ? 1 : Utf8SequenceLength(host_name, i);
    if (c == '%' || length == 0) {
      AppendPercent(c, &name);
      ++i;
      continue;
    }
    name.append(host_name.substr(i, length));
    i += length;
  }
  bool needs_mask = always_mask;
  for (unsigned char c : host_name) needs_mask = needs_mask || c == '~' || (c >= 'A' && c <= 'Z');
  if (!needs_mask) return name;
  // Before the extension, so that a copied file keeps what tells its type.
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = name.size();
  return name.substr(0, dot) + "~" + CapitalMask(host_name) + name.substr(dot);
}

namespace {

std::string SitePathOf(std::string_view host_path, std::string_view root_folder, bool as_copy) {
  const bool inside = host_path.size() > root_folder.size() + 1 &&
                      host_path.substr(0, root_folder.size()) == root_folder &&
                      host_path[root_folder.size()] == '/';
  std::string_view rest = inside ? host_path.substr(root_folder.size() + 1) : host_path;
  std::string path(inside ? std::string_view() : kOutsideFolder);
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (name.empty()) continue;
    if (!path.empty()) path.push_back('/');
    path += SiteComponent(name, as_copy && rest.empty() && EndsInHtml(name));
  }
  return path;
}

}  // namespace

std::string SitePath(std::string_view host_path, std::string_view root_folder) {
  return SitePathOf(host_path, root_folder, false);
}

std::string PageSitePath(std::string_view host_path, std::string_view root_folder) {
  return SitePathOf(host_path, root_folder, false) + ".html";
}

std::string FileSitePath(std::string_view host_path, std::string_view root_folder) {
  return SitePathOf(host_path, root_folder, true);
}

std::string UrlToRoot(std::string_view from) {
  std::string up;
  for (char c : from) {
    if (c == '/') up += "../";
  }
  return up;
}

std::string RelativeUrl(std::string_view from, std::string_view to) {
  // Past the folders both lie in; then up from the rest of `from`'s folders.
  const std::string_view from_folder = ParentFolder(from);
  size_t common = 0;
  for (size_t i = 0; i < from_folder.size() && i < to.size() && from_folder[i] == to[i]; ++i) {
    if (from_folder[i] == '/') common = i + 1;
  }
  return UrlEscape(UrlToRoot(from_folder.substr(common)) + std::string(to.substr(common)));
}

std::string UrlEscape(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (unsigned char c : path) {
    if (IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
        c == '~' || c == '/') {
      out.push_back(static_cast<char>(c));
    } else {
      AppendPercent(c, &out);
    }
  }
  return out;
}

}  // namespace hx::web_export
