// The tool's command line: the game's common flags with the game's rules, and its own.
#include <gtest/gtest.h>

#include "apps/pomelle-tool/ToolLauncher.h"

using pomelle_app::ParseResult;
using pomelle_app::ParseToolOptions;

TEST(ToolOptions, TakesTheCommonFlagsAndItsOwn) {
  // Values are given both as a separate argument and joined with an equals sign, because the
  // parser takes either form.
  auto r = ParseToolOptions({"--assets", "/a", "--headless", "--seconds", "2", "--screenshot", "t.png", "--data",
                             "d.json", "--window=800x600"});
  ASSERT_EQ(r.parsed.outcome, ParseResult::Outcome::Run) << r.parsed.message;
  EXPECT_EQ(r.options.common.assetsDir, "/a");
  EXPECT_TRUE(r.options.common.headless);
  EXPECT_DOUBLE_EQ(r.options.common.seconds, 2);
  EXPECT_EQ(r.options.common.screenshot, "t.png");
  EXPECT_EQ(r.options.dataFile, "d.json");
  EXPECT_EQ(r.options.common.width, 800);
  EXPECT_EQ(r.options.common.height, 600);
  EXPECT_FALSE(r.options.check);

  // No arguments at all is a valid command line and yields the defaults.
  auto plain = ParseToolOptions({});
  EXPECT_EQ(plain.options.common.width, 1440);  // a desktop window in landscape
  EXPECT_EQ(plain.options.common.height, 900);
  EXPECT_TRUE(ParseToolOptions({"--check"}).options.check);
  EXPECT_EQ(ParseToolOptions({"--contact-sheet", "out"}).options.contactSheet, "out");
  EXPECT_EQ(ParseToolOptions({"--read-look", "p.jpg"}).options.readLook, "p.jpg");
  // Without --data the path is built under the assets folder. A given path is used as it stands,
  // so the assets folder then plays no part.
  EXPECT_EQ(pomelle_app::ToolDataFile(plain.options, "/assets"), "/assets/Resources/DefaultData/DefaultDollData.json");
  EXPECT_EQ(pomelle_app::ToolDataFile(r.options, "/assets"), "d.json");
}

// Every rejected command line ends with the Exit outcome, code 2 and a message that starts with
// the program's name. Exit alone does not mean failure, since --help uses code 0.
TEST(ToolOptions, BadFlagsExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // A flag at the end of the line with no value and a flag with an empty value after the equals
  // sign are different errors with different messages. --demo and --seed are refused like any
  // unknown flag. --check cannot be combined with --contact-sheet or --read-look, in either order.
  const Case cases[] = {
      {{"--nope"}, "unknown option"},
      {{"--demo", "ui"}, "unknown option"},
      {{"--seed", "1"}, "unknown option"},
      {{"--data"}, "needs a value"},
      {{"--data="}, "bad value"},
      {{"--check=yes"}, "takes no value"},
      {{"--contact-sheet"}, "needs a value"},
      {{"--seconds", "x"}, "bad value"},
      {{"--check", "--contact-sheet", "d"}, "not both"},
      {{"--read-look"}, "needs a value"},
      {{"--read-look", "p.jpg", "--check"}, "not both"},
  };
  for (const Case& c : cases) {
    auto r = ParseToolOptions(c.args);
    EXPECT_EQ(r.parsed.outcome, ParseResult::Outcome::Exit) << c.args[0];
    EXPECT_EQ(r.parsed.exitCode, 2) << c.args[0];
    EXPECT_NE(r.parsed.message.find(c.says), std::string::npos) << r.parsed.message;
    EXPECT_EQ(r.parsed.message.rfind("pomelle-tool: ", 0), 0u) << r.parsed.message;
  }
  auto help = ParseToolOptions({"--help"});
  EXPECT_EQ(help.parsed.exitCode, 0);
  EXPECT_NE(help.parsed.message.find("--contact-sheet DIR"), std::string::npos);
  // As above, position 0 makes this a test of how the text begins.
  EXPECT_EQ(ParseToolOptions({"--version"}).parsed.message.rfind("Pomelle ", 0), 0u);
}
