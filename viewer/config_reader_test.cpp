/*
 * Feeds configuration lines straight to ApplyConfigLine, with no file involved, and checks the
 * ViewerConfig that results. Parse applies its lines in order to one fresh config, so a later line
 * works on what the earlier ones set. The test of the binding limit keeps its own config and calls
 * ApplyConfigLine directly. Refused lines are recognised by a setting that still has its earlier
 * value.
 */
#include "viewer/config_reader.h"

#include <gtest/gtest.h>

namespace hx::viewer {
namespace {

// The editor is preset to "vi" so that a test can tell an ignored line from one that emptied the
// setting.
ViewerConfig Parse(std::initializer_list<std::string> lines) {
  ViewerConfig config;
  config.editor_command = "vi";
  for (const std::string& line : lines) ApplyConfigLine(line, config);
  return config;
}

TEST(ConfigReader, KeysSetTheirSettings) {
  const ViewerConfig c = Parse({"editor=ted\n", "editor_tag=+\n", "tag_editor=/j\n",
                                "hxnav=view.exe\n", "hxplus=\\memo\\memo.hpt\n"});
  EXPECT_EQ(c.editor_command, "ted");
  EXPECT_EQ(c.editor_tag, "+");
  EXPECT_EQ(c.tag_editor, "/j");
  EXPECT_EQ(c.viewer_program, "view.exe");
  EXPECT_EQ(c.stock_page, "\\memo\\memo.hpt");
}

TEST(ConfigReader, KeysAreBlindToCaseAndValuesKeepTrailingBlanks) {
  EXPECT_EQ(Parse({"EDITOR=vim  \n"}).editor_command, "vim  ");
  EXPECT_EQ(Parse({"Hxnav=x.exe"}).viewer_program, "x.exe");
}

TEST(ConfigReader, LeadingBlanksTabsAndHighBytesAreSkipped) {
  EXPECT_EQ(Parse({" \t editor=a\n"}).editor_command, "a");
  // The literal is split because 'e' is a hex digit: in one piece it would be read as part of the
  // \xbf escape.
  EXPECT_EQ(Parse({"\xef\xbb\xbf"
                   "editor=b\n"})
                .editor_command,
            "b");
  // A line of nothing but skipped bytes matches no key.
  EXPECT_EQ(Parse({" \t\n"}).editor_command, "vi");
}

TEST(ConfigReader, LaterLineWins) {
  EXPECT_EQ(Parse({"hxnav=one\n", "hxnav=two\n"}).viewer_program, "two");
}

TEST(ConfigReader, LinesWithoutAKeyAreIgnored) {
  // "editorx=y" differs from the key at the seventh character, and ';' is not among the skipped
  // leading bytes.
  const ViewerConfig c = Parse({"editor\n", ";editor=x\n", "width=20\n", "editorx=y\n"});
  EXPECT_EQ(c.editor_command, "vi");
  EXPECT_TRUE(c.bindings.empty());
}

TEST(ConfigReader, ButtonTakesTwoBytes) {
  const ViewerConfig c = Parse({"button=[]\n"});
  EXPECT_EQ(c.open_button, '[');
  EXPECT_EQ(c.close_button, ']');
  // Fewer than two characters: the button characters stay.
  const ViewerConfig short_value = Parse({"button=[\n"});
  EXPECT_EQ(short_value.open_button, '<');
  EXPECT_EQ(short_value.close_button, '>');
}

TEST(ConfigReader, CustomCommandSlots) {
  // "MENU0=x" sets slot 0 first and "menux=slot0" then overwrites it. The numbers 12 and -1 lie
  // outside the slots and change nothing.
  const ViewerConfig c = Parse({"menu3=hxfk %\n", "menu4 dir /w\n", "MENU0=x\n", "menu12=bad\n",
                                "menu-1=bad\n", "menux=slot0\n"});
  EXPECT_EQ(c.custom_commands[3], "hxfk %");
  EXPECT_EQ(c.custom_commands[4], "dir /w");
  // "menux" reads as number 0.
  EXPECT_EQ(c.custom_commands[0], "slot0");
  for (int n : {1, 2, 5, 6, 7, 8, 9}) EXPECT_EQ(c.custom_commands[n], "") << n;
}

TEST(ConfigReader, ExtensionBindingsAccumulateUpToTen) {
  ViewerConfig c;
  ApplyConfigLine(".txt=vz.com\n", c);
  ApplyConfigLine(".txt=other\n", c);
  ApplyConfigLine(".doc\n", c);  // no "=": nothing
  // Two bindings are in already, so .e0 to .e7 fill places 2 to 9, and .e8 and .e9 are dropped.
  for (int i = 0; i < 10; ++i) ApplyConfigLine(".e" + std::to_string(i) + "=cmd\n", c);
  ASSERT_EQ(c.bindings.size(), 10u);
  EXPECT_EQ(c.bindings[0].extension, ".txt");
  EXPECT_EQ(c.bindings[0].command, "vz.com");
  EXPECT_EQ(c.bindings[1].command, "other");
  EXPECT_EQ(c.bindings[9].extension, ".e7");
}

TEST(ConfigReader, OverLongValuesChangeNothing) {
  const std::string long_value(64, 'x');
  // 64 characters are one too many for a setting or a bound command; an extension of seven letters
  // after the dot is refused as well.
  const ViewerConfig c = Parse({"editor=" + long_value, "menu2=" + long_value,
                                "." + std::string(7, 'e') + "=cmd", ".ext=" + long_value});
  EXPECT_EQ(c.editor_command, "vi");
  EXPECT_EQ(c.custom_commands[2], "");
  EXPECT_TRUE(c.bindings.empty());
  // 63 characters fit.
  EXPECT_EQ(Parse({"editor=" + std::string(63, 'y')}).editor_command, std::string(63, 'y'));
}

}  // namespace
}  // namespace hx::viewer
