/*
 * Feeds argument lists straight to the option parser and checks the outcome it returns, without
 * starting the program. A good list yields Run with the options filled in; a bad one yields Exit
 * with code 2 and a message that gives the reason. Help and version also carry a message, but with
 * code 0.
 */
#include <gtest/gtest.h>

#include "apps/pomelle/Options.h"

using pomelle_app::ParseOptions;
using pomelle_app::ParseResult;

TEST(AppOptions, AcceptsEveryFlag) {
  // Mixes both spellings, a value as the next argument and a value after "=", since either must
  // work beside the other.
  auto r = ParseOptions({"--data-dir", "/tmp/d", "--assets=/a", "--window", "720x1280", "--fullscreen", "--headless",
                         "--seconds", "2.5", "--screenshot", "out.png", "--seed", "42", "--services", "s.json"});
  ASSERT_EQ(r.outcome, ParseResult::Outcome::Run) << r.message;
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.assetsDir, "/a");
  EXPECT_EQ(r.options.width, 720);
  EXPECT_EQ(r.options.height, 1280);
  // seeded is separate from the seed's value, so it is checked as well as the number 42 below.
  EXPECT_TRUE(r.options.fullscreen && r.options.headless && r.options.seeded);
  EXPECT_DOUBLE_EQ(r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.screenshot, "out.png");
  EXPECT_EQ(r.options.servicesFile, "s.json");
  // These go in lists of their own: --frames may not be combined with --seconds, nor --autoplay
  // with --demo.
  EXPECT_EQ(ParseOptions({"--frames", "30"}).options.frames, 30);
  EXPECT_EQ(ParseOptions({"--demo", "ui"}).options.demo, "ui");
  EXPECT_EQ(ParseOptions({"--demo=dolls"}).options.demo, "dolls");
  EXPECT_EQ(ParseOptions({"--autoplay", "3"}).options.autoplay, 3);
}

TEST(AppOptions, BadFlagsExitWithTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The text is only a part of the expected message, so the wording around it may change. The
  // cases cover unknown names, missing or unwanted values, clashes between flags, and numbers
  // outside the accepted form or range; the 20-digit seed, for one, is too large for 64 bits.
  const Case cases[] = {
      {{"--nope"}, "unknown option"},
      {{"--seconds"}, "needs a value"},
      {{"--seconds", "abc"}, "bad value"},
      {{"--seconds", "-1"}, "bad value"},
      {{"--frames", "1.5"}, "bad value"},
      {{"--window", "450"}, "bad value"},
      {{"--window", "0x800"}, "bad value"},
      {{"--seed", "x"}, "bad value"},
      {{"--headless=1"}, "takes no value"},
      {{"--seconds", "1", "--frames", "2"}, "not both"},
      {{"--data-dir="}, "bad value"},
      {{"--demo", "xyz"}, "bad value"},
      {{"--autoplay", "0"}, "bad value"},
      {{"--autoplay", "2.5"}, "bad value"},
      {{"--autoplay", "2", "--demo", "ui"}, "not a demo"},
      // Plain decimals only: what the standard parsers would also take is refused.
      {{"--seconds", "0x10"}, "bad value"},
      {{"--seconds", "1e3"}, "bad value"},
      {{"--seconds", "inf"}, "bad value"},
      {{"--seconds", "nan"}, "bad value"},
      {{"--seconds", " 1"}, "bad value"},
      {{"--seconds", "+1"}, "bad value"},
      {{"--seconds", ".5"}, "bad value"},
      {{"--seconds", "5."}, "bad value"},
      {{"--frames", "+3"}, "bad value"},
      {{"--frames", "0x10"}, "bad value"},
      {{"--seed", "-1"}, "bad value"},
      {{"--seed", "99999999999999999999"}, "bad value"},
      {{"--window", "450x+800"}, "bad value"},
  };
  for (auto& c : cases) {
    auto r = ParseOptions(c.args);
    // The first argument labels a failure; several cases share it, so the message printed below
    // helps to tell them apart.
    EXPECT_EQ(r.outcome, ParseResult::Outcome::Exit) << c.args[0];
    EXPECT_EQ(r.exitCode, 2) << c.args[0];
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
  }
}

TEST(AppOptions, NumberFlagsTakeFractionsWhereTheyMeanThem) {
  auto r = ParseOptions({"--seconds", "0.5"});
  ASSERT_EQ(r.outcome, ParseResult::Outcome::Run) << r.message;
  EXPECT_DOUBLE_EQ(r.options.seconds, 0.5);
  // A whole number is as good as a fraction here, and the "=" spelling goes through the same
  // number rules.
  r = ParseOptions({"--seconds=12"});
  ASSERT_EQ(r.outcome, ParseResult::Outcome::Run) << r.message;
  EXPECT_DOUBLE_EQ(r.options.seconds, 12);
}

TEST(AppOptions, HelpAndVersionExitCleanly) {
  auto help = ParseOptions({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.message.find("--headless"), std::string::npos);
  auto version = ParseOptions({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // rfind with start 0 can only match at the very beginning, so this tests the prefix and leaves
  // the version number open.
  EXPECT_EQ(version.message.rfind("Pomelle ", 0), 0u);
}
