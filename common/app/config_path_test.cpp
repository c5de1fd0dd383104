// The session history path formed from a configuration file path, and the
// encoding setting read from the file.
#include "config_path.h"

#include <gtest/gtest.h>

#include "tests/support/sandbox.h"
#include "text.h"

namespace hx {
namespace {

TEST(SessionHistoryPath, LastCharacterBecomesAt) {
  using test::Sjis;
  struct {
    const char* name;
    std::string config_path;
    std::string history_path;
  } cases[] = {
      {"default", "\\hxnav.ini", "\\hxnav.in@"},
      {"drive path", "C:\\HX\\HXNAV.INI", "C:\\HX\\HXNAV.IN@"},
      {"double-byte last character gives way whole", "C:\\" + Sjis("設定"),
       "C:\\" + Sjis("設") + "@"},
      // 0x5C is the second byte of 表: the last character is 表, not a "\".
      {"double-byte last character with a backslash byte", "C:\\" + Sjis("表"), "C:\\@"},
      {"half-width kana is one byte", "C:\\" + Sjis("ｱｲ"), "C:\\" + Sjis("ｱ") + "@"},
      {"one character", "X", "@"},
      {"empty", "", "@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SessionHistoryPath(c.config_path), c.history_path);
  }
}

TEST(ConfigPath, ReadsTheSettingFromTheConfigurationFile) {
  test::Sandbox sandbox;
  test::SandboxProcessEnv env(sandbox);
  sandbox.WriteFile("hxnav.ini", "editor=vi\nencoding=sjis\n");
  SetEncodingChoice(EncodingChoice::kAuto);
  ReadEncodingChoice("C:\\hxnav.ini");
  EXPECT_EQ(CurrentEncodingChoice(), EncodingChoice::kShiftJis);
  ReadEncodingChoice("C:\\missing.ini");
  EXPECT_EQ(CurrentEncodingChoice(), EncodingChoice::kShiftJis);
  SetEncodingChoice(EncodingChoice::kAuto);
}

}  // namespace
}  // namespace hx
