// Which line-breaking rule hxcut follows, and how.
#pragma once

namespace hx::reformatter {

enum class LineRule {
  kClassic,  // cut at the width, one no-line-start character hung
  kJlreq,    // today's Japanese line breaking: classes, whole words, hanging
};

struct LineRuleSettings {
  LineRule rule = LineRule::kClassic;
  /// Under kJlreq: a full stop or comma may hang one column past the width.
  bool hang = true;
};

}  // namespace hx::reformatter
