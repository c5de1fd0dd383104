// Per-character CP932 conversions remembered from the converter.
#include "cp932_chars.h"

#include <atomic>

#include "encoding.h"

namespace hx {
namespace {

// One entry per 16-bit key: 0 while not yet asked, else kKnown with the
// length (0: no conversion) and up to three bytes of the answer. Threads
// that race on an entry store the same value, so relaxed order suffices.
constexpr uint32_t kKnown = 0x80000000u;
using Table = std::atomic<uint32_t>[0x10000];

uint32_t Entry(std::string_view answer, bool ok) {
  if (!ok || answer.empty() || answer.size() > 3) return kKnown;
  uint32_t entry = kKnown | static_cast<uint32_t>(answer.size()) << 24;
  for (size_t i = 0; i < answer.size(); ++i)
    entry |= static_cast<uint32_t>(static_cast<unsigned char>(answer[i])) << (8 * i);
  return entry;
}

// Appends the remembered answer of `entry`; false when there is none.
bool AppendEntry(uint32_t entry, std::string* out) {
  const size_t length = (entry >> 24) & 3;
  if (length == 0) return false;
  for (size_t i = 0; i < length; ++i) out->push_back(static_cast<char>(entry >> (8 * i)));
  return true;
}

// Asks `convert` for `in`, remembers the answer under `key` and appends it.
// An answer too long to remember is asked every time.
template <typename Convert>
__attribute__((noinline)) bool AskAndAppend(Table& table, uint32_t key, std::string_view in,
                                            Convert convert, std::string* out) {
  std::string answer;
  const bool ok = convert(in, &answer, false);
  if (ok && answer.size() > 3) {
    out->append(answer);
    return true;
  }
  const uint32_t entry = Entry(answer, ok);
  table[key].store(entry, std::memory_order_relaxed);
  return AppendEntry(entry, out);
}

// The answer for `key`, asked of `convert` the first time.
template <typename Convert>
bool AppendRemembered(Table& table, uint32_t key, std::string_view in, Convert convert,
                      std::string* out) {
  const uint32_t entry = table[key].load(std::memory_order_relaxed);
  if (entry == 0) return AskAndAppend(table, key, in, convert, out);
  return AppendEntry(entry, out);
}

Table g_cp932_to_utf8;  // by the character's bytes, lead byte high
Table g_utf8_to_cp932;  // by code point

}  // namespace

bool AppendCp932CharAsUtf8(std::string_view cp932, std::string* out) {
  if (cp932.empty() || cp932.size() > 2) return false;
  uint32_t key = static_cast<unsigned char>(cp932[0]);
  if (cp932.size() == 2) key = key << 8 | static_cast<unsigned char>(cp932[1]);
  return AppendRemembered(g_cp932_to_utf8, key, cp932, Cp932ToUtf8, out);
}

bool AppendUtf8CharAsCp932(std::string_view utf8, uint32_t code_point, std::string* out) {
  if (code_point > 0xFFFF) return false;
  return AppendRemembered(g_utf8_to_cp932, code_point, utf8, Utf8ToCp932, out);
}

}  // namespace hx
