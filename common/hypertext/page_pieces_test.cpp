// Page text read piece by piece: EUC-JP and UTF-16 pages converted block by
// block give what their whole conversion gives.
#include "page_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dos_text.h"
#include "file_text.h"
#include "tests/support/sandbox.h"

namespace hx {
namespace {

// UTF-16 bytes, with their byte-order mark, of UTF-8 text of the BMP.
std::string Utf16Of(std::string_view utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += length;
    const char high = static_cast<char>(cp >> 8), low = static_cast<char>(cp & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Every piece of `pieces` joined, each checked to end at a line end or at
// `max` bytes (or at the end of the text).
std::string AllPieces(PieceReader& pieces, size_t max) {
  std::string text;
  for (std::string_view piece; pieces.NextView(&piece, max);) {
    EXPECT_LE(piece.size(), max);
    EXPECT_TRUE(piece.ends_with('\n') || piece.size() == max || text.empty() ||
                piece.find('\n') == std::string_view::npos);
    text += piece;
  }
  return text;
}

TEST(PagePieces, ConvertedPagesGiveTheirWholeConversion) {
  test::Sandbox sandbox;
  test::SandboxProcessEnv in_sandbox(sandbox);
  // Lines of odd lengths, so that characters fall across the 64 KiB blocks;
  // a long line, a CR alone, and text after a Ctrl+Z that is no text.
  std::string utf8;
  for (int i = 0; utf8.size() < 300000; ++i)
    utf8 += "日本語のページ" + std::string(i % 7, 'x') + "<p" + std::to_string(i) + ".hpt>\r\n";
  utf8 += std::string(70000, 'y') + "ページ\rの終わり\r\n\x1A<after.hpt>\r\n";
  const struct {
    const char* name;
    FileEncoding encoding;
    std::string bytes;
  } cases[] = {
      {"EUC-JP", FileEncoding::kEucJp, Utf8ToEucJp(utf8)},
      {"UTF-16LE", FileEncoding::kUtf16Le, Utf16Of(utf8, false)},
      {"UTF-16BE", FileEncoding::kUtf16Be, Utf16Of(utf8, true)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sandbox.WriteFile("p.hpt", c.bytes);
    std::string whole = DosTextDecode(FileTextToUtf8(c.encoding, c.bytes));
    std::erase(whole, '\r');
    ASSERT_EQ(whole.find("after"), std::string::npos);
    PageText page;
    ASSERT_TRUE(page.Open("C:\\p.hpt"));
    EXPECT_EQ(page.encoding(), TextEncoding::kUtf8);
    EXPECT_EQ(AllPieces(page.pieces(), 127), whole);
    // Read past its first block, the page is read again from its start.
    ASSERT_TRUE(page.pieces().Rewind());
    EXPECT_EQ(AllPieces(page.pieces(), 499), whole);
  }
  PageText missing;
  EXPECT_FALSE(missing.Open("C:\\missing.hpt"));
}

}  // namespace
}  // namespace hx
