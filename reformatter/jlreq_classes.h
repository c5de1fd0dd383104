// The character classes of Japanese line breaking (docs/line_breaking.md
// lists their members) and where a line may be broken between two clusters.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "text.h"

namespace hx::reformatter {

enum class BreakClass : uint8_t {
  kOther,
  kOpening,      // opening brackets: never end a line
  kClosing,      // closing brackets
  kHyphen,       // hyphens
  kDividing,     // ？ ！ and their kin
  kMiddleDot,    // ・ ： ；
  kFullStop,     // 。 ．
  kComma,        // 、 ，
  kInseparable,  // ― … ‥: never parted from the same character beside them
  kIteration,    // iteration marks
  kProlonged,    // ー
  kSmallKana,    // ぁ ッ ｯ and their kin
  kVoicedMark,   // a sound mark standing on its own: stays with the character before it
  kSpace,        // blanks and tabs: a line may end after them, never begin with them
  kDigit,        // digits
  kPrefix,       // currency and number signs written before digits
  kPostfix,      // % ℃ and the like written after digits
  kUnit,         // the squared unit symbols ㎜ ㌔ and their kin
};

/// What the breaking rule knows of one cluster: the class of its first
/// character, whether it belongs to a Western word, and that character's
/// bytes (packed) to tell two characters apart.
struct ClusterClass {
  BreakClass cls = BreakClass::kOther;
  bool western = false;
  uint32_t key = 0;
};

/// The classes for text in one encoding.
class BreakClasses {
 public:
  explicit BreakClasses(TextEncoding encoding);
  /// The class of the cluster at `pos` of `s` that is `width` columns wide.
  ClusterClass At(std::string_view s, size_t pos, int width) const;

 private:
  TextEncoding encoding_;
  std::unordered_map<uint32_t, BreakClass> classes_;  // by packed character bytes
  // A bit for the low 16 bits of each key in classes_: most characters are
  // found in no class without a look-up.
  std::bitset<0x10000> may_have_class_;
};

/// True when no line may begin with a cluster of this class.
bool NoLineStart(BreakClass cls);
/// True when no line may end with a cluster of this class.
bool NoLineEnd(BreakClass cls);
/// True for the classes that may hang past the width: full stops and commas.
bool MayHang(BreakClass cls);
/// True when a line may be broken between the clusters `before` and `after`.
bool BreakAllowed(const ClusterClass& before, const ClusterClass& after);

}  // namespace hx::reformatter
