// The tree entry writer: tab expansion and the cut that keeps a double-byte
// character whole.
#include "tree_entry.h"

#include "sjis.h"
#include "text_cluster.h"

namespace hx::title_tree {

namespace {

std::string FormatUtf8Entry(std::string out, int column, std::string_view entry) {
  for (size_t i = 0; i < entry.size() && entry[i] != '\n';) {
    if (entry[i] == '\t') {
      ++i;
      bool full = false;
      for (int n = 8 - column % 8; n > 0 && !full; --n) {
        out += ' ';
        full = ++column >= kEntryColumns;
      }
      if (full) break;
      continue;
    }
    // A cluster under way is finished, as a double-byte character is; one
    // that would pass the column after the last is left out whole.
    const size_t length = ClusterLength(TextEncoding::kUtf8, entry, i);
    const int width = ClusterWidth(TextEncoding::kUtf8, entry, i);
    if (column + width > kEntryColumns + 1) break;
    out.append(entry.substr(i, length));
    column += width;
    i += length;
    if (column >= kEntryColumns) break;
  }
  out += '\n';
  return out;
}

}  // namespace

std::string FormatTreeEntry(int depth, std::string_view name, std::string_view text,
                            TextEncoding encoding) {
  std::string out(2 * depth, ' ');
  int column = 4 * depth;

  std::string entry;
  entry.reserve(name.size() + text.size() + 3);
  entry.append("<").append(name).append(">").append(text).append("\n");
  if (encoding == TextEncoding::kUtf8) return FormatUtf8Entry(std::move(out), column, entry);

  // Shift-JIS is told from the start of the entry text; a byte after a lead
  // byte that cannot be its second byte is broken and starts the telling afresh.
  bool after_lead = false;
  for (char c : entry) {
    auto byte = static_cast<unsigned char>(c);
    bool is_lead = false;
    if (after_lead) {
      after_lead = false;
    } else {
      is_lead = IsSjisLead(byte);
    }
    if (is_lead) after_lead = true;

    if (c == '\n') break;
    if (c == '\t') {
      bool full = false;
      for (int n = 8 - column % 8; n > 0 && !full; --n) {
        out += ' ';
        full = ++column >= kEntryColumns;
      }
      if (full) break;
    } else {
      out += c;
      ++column;
    }
    if (column >= kEntryColumns && !is_lead) break;
  }
  out += '\n';
  return out;
}

}  // namespace hx::title_tree
