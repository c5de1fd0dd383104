// Feeds any byte stream through the terminal key decoder and the key-code
// reader, as the console does; a decoded key must use bytes that exist.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  hx::KeyCodeReader reader;
  while (!rest.empty()) {
    hx::BiosKey key;
    size_t used = 0;
    hx::KeyMatch match = hx::DecodeTerminalKey(rest, 0x7F, true, &key, &used);
    if (match == hx::KeyMatch::kNeedMore) break;  // final: only a truncated tail
    if (used == 0 || used > rest.size()) abort();
    if (match == hx::KeyMatch::kKey) reader.Feed(key);
    rest.remove_prefix(used);
  }
  return 0;
}
