// UTF-8 clusters found the slow, plain way: every pair of neighbouring
// characters asked of utf8proc, every width from utf8proc and the CP932
// table. The text layer answers most pairs without utf8proc; tests and the
// text fuzz check it against this.
#pragma once

#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "text.h"
#include "text_cluster.h"

namespace hx::reference {

struct Cluster {
  size_t start, length;
  int width;
};

// The code point at `pos`, or -1 for a stray byte or a control code.
inline int32_t CodePointAt(std::string_view s, size_t pos) {
  const unsigned char c = static_cast<unsigned char>(s[pos]);
  if (c < 0x20 || c == 0x7F) return -1;
  if (c < 0x80) return c;
  if (Utf8SequenceLength(s, pos) == 0) return -1;
  const uint32_t cp = Utf8CodePointAt(s, pos);
  return cp < 0xA0 ? -1 : static_cast<int32_t>(cp);
}

inline int WidthOf(int32_t cp) {
  if (cp < 0x80) return 1;
  const int width = std::clamp(utf8proc_charwidth(cp), 0, 2);
  return width == 1 && AmbiguousWide() && Cp932HoldsDoubleByte(static_cast<uint32_t>(cp)) ? 2
                                                                                          : width;
}

// Every cluster of `s`, in order.
inline std::vector<Cluster> Utf8Clusters(std::string_view s) {
  std::vector<Cluster> clusters;
  int32_t before = -1, state = 0;
  bool emoji_form = false;
  int indicators = 0;
  const auto finish = [&] {
    if (!clusters.empty() && (emoji_form || indicators >= 2))
      clusters.back().width = std::max(clusters.back().width, 2);
    emoji_form = false;
    indicators = 0;
  };
  for (size_t i = 0; i < s.size();) {
    const size_t length = CharLength(TextEncoding::kUtf8, s, i);
    const int32_t cp = CodePointAt(s, i);
    bool breaks = true;
    if (before >= 0 && cp >= 0) {
      breaks = utf8proc_grapheme_break_stateful(before, cp, &state);
      // A half-width sound mark stands alone: what follows it is judged from
      // the mark on, as after any break, and never joins what came before it
      // (no zero-width joiner after the mark reaches back to an emoji).
      if (cp == 0xFF9E || cp == 0xFF9F) {
        breaks = true;
        state = 0;
      }
    } else {
      state = 0;
    }
    const int cls = cp >= 0 ? static_cast<int>(utf8proc_get_property(cp)->boundclass)
                            : static_cast<int>(UTF8PROC_BOUNDCLASS_CONTROL);
    if (breaks) {
      finish();
      clusters.push_back({i, 0, WidthOf(cp)});
    } else if (cls != UTF8PROC_BOUNDCLASS_V && cls != UTF8PROC_BOUNDCLASS_T) {
      clusters.back().width += WidthOf(cp);
    }
    // The selector widens what it follows; standing first it adds nothing.
    if (cp == 0xFE0F && !breaks) emoji_form = true;
    if (cls == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) ++indicators;
    clusters.back().length += length;
    before = cp;
    i += length;
  }
  finish();
  return clusters;
}

// True when a run of the table of common characters from `pos` ends where
// the reformatter's walk by the rules alone passes (cluster by cluster while
// the column is below `limit`, up to a tab), with the rules' columns, and
// stops early only before a cluster the table cannot settle.
// `readable` as Utf8TableRun takes it.
inline bool TableRunAgreesWithRules(std::string_view s, size_t pos, long limit,
                                    size_t readable = 0) {
  long column = 0;
  const size_t end = Utf8TableRun(s, pos, &column, limit, readable);
  size_t walked = pos;
  long rules_column = 0;
  while (walked < end) {
    if (rules_column >= limit || s[walked] == '\t') return false;
    const ClusterSpan cluster = ClusterAtByRules(TextEncoding::kUtf8, s, walked);
    rules_column += cluster.width;
    walked += cluster.length;
  }
  if (walked != end || rules_column != column) return false;
  const bool could_go_on = column < limit && end < s.size() && s[end] != '\t';
  return !could_go_on || Utf8TableClusterAt(s, end).length == 0;
}

}  // namespace hx::reference
