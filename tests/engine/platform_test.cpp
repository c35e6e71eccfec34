/*
 * Checks the services that touch the machine: the stored installation id, free disk space, opening
 * links, the wall clock and termination signals. The file tests work in temporary folders and
 * capture the log to see warnings. The link handler, the clock and the signal handlers are
 * process-wide, so the tests that change them put them back at the end.
 */
#include "engine/platform/Platform.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/platform/Signals.h"
#include "engine/platform/WallClock.h"
#include "support/StorageSupport.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Platform;
using engine::WallClock;
using storage_test::LogCapture;
using storage_test::NamesContaining;
using storage_test::ReadRaw;
using storage_test::TempFolder;
using storage_test::WriteRaw;

namespace {

// Accepts exactly 32 lowercase hex digits, so uppercase digits or a trailing newline fail.
bool IsHexId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

TEST(Platform, InstallationIdIsMadeOncePerDataFolder) {
  TempFolder a, b;
  const std::string id = Platform::InstallationId(a.path());
  EXPECT_TRUE(IsHexId(id)) << id;
  EXPECT_EQ(Platform::InstallationId(a.path()), id);
  // The file ends in a newline that the returned id does not include.
  EXPECT_EQ(ReadRaw(a / "installation_id"), id + "\n");
  EXPECT_NE(Platform::InstallationId(b.path()), id);
}

TEST(Platform, DamagedInstallationIdIsReplacedFromPrevOrAnew) {
  const std::string kept = "0123456789abcdef0123456789abcdef";
  for (bool withPrev : {false, true}) {
    SCOPED_TRACE(withPrev ? "with a good .prev" : "without .prev");
    TempFolder dir;
    // Wrong in length and in alphabet, so it cannot pass as an id.
    WriteRaw(dir / "installation_id", "0123456789ABCDEF-not-an-id");
    if (withPrev) WriteRaw(dir / "installation_id.prev", kept + "\n");
    LogCapture log;
    const std::string id = Platform::InstallationId(dir.path());
    EXPECT_TRUE(IsHexId(id)) << id;
    if (withPrev) {
      EXPECT_EQ(id, kept);
    }
    // A second call must find the repaired id, which shows that the replacement was written back.
    // The damaged file is set aside once, not again on this call.
    EXPECT_EQ(Platform::InstallationId(dir.path()), id);
    EXPECT_EQ(NamesContaining(dir.path(), ".corrupt-").size(), 1u);
    EXPECT_FALSE(log.At(LogLevel::Warning).empty());
  }
}

TEST(Platform, FreeSpaceIsZeroWithAWarningWhenUnknown) {
  TempFolder dir;
  EXPECT_GT(Platform::FreeSpaceMB(dir.path()), 0u);
  // Capturing starts after the successful query, so the single warning belongs to the missing
  // folder.
  LogCapture log;
  EXPECT_EQ(Platform::FreeSpaceMB(dir / "missing"), 0u);
  EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST(Platform, OpenLinkPassesOnlyWellFormedLinks) {
  std::vector<std::string> opened;
  // Stands in for the system's opener, so no link is really opened, and records what gets through.
  Platform::SetLinkHandler([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"https://example.com/privacy?lang=en", true},
      {"market://details?id=com.pomelle.dressup", true},
      {"mailto:help@example.com", true},
      {"", false},
      {"example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n; rm -rf ~", false},
      {"1http://x", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Emptied per case, so a refused link must leave the handler uncalled.
    opened.clear();
    EXPECT_EQ(Platform::OpenLink(c.url), c.ok);
    EXPECT_EQ(opened.size(), c.ok ? 1u : 0u);
  }
  // The handler captures a local vector by reference and must not stay installed after the test.
  Platform::SetLinkHandler(nullptr);
}

TEST(WallClock, SetFreezesAdvanceMovesUseSystemReturns) {
  using namespace std::chrono;
  const system_clock::time_point start(seconds(1700000000));
  WallClock::Set(start);
  EXPECT_EQ(WallClock::Now(), start);
  WallClock::Advance(hours(24));
  EXPECT_EQ(WallClock::Now(), start + hours(24));

  WallClock::UseSystem();
  EXPECT_FALSE(WallClock::IsFrozen());
  WallClock::Advance(hours(1));  // shifts the running clock
  // The two clocks are read one after the other, so the shift is compared with a margin of a
  // minute on either side.
  const auto shift = WallClock::Now() - system_clock::now();
  EXPECT_GT(shift, minutes(59));
  EXPECT_LT(shift, minutes(61));
  WallClock::UseSystem();
  EXPECT_LT(abs(WallClock::Now() - system_clock::now()), minutes(1));
}

TEST(Signals, TerminationSignalsOnlySetTheFlag) {
  ASSERT_TRUE(engine::Signals::InstallTerminationHandler());
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    EXPECT_FALSE(engine::Signals::TerminationRequested());
    // raise returns only after the handler has run, so the flag can be checked at once.
    std::raise(signal);  // without the handler this would end the test run
    EXPECT_TRUE(engine::Signals::TerminationRequested());
    // Without this the second signal would start with the flag already set.
    engine::Signals::ClearTermination();
  }
  std::signal(SIGTERM, SIG_DFL);  // keep Ctrl-C working for the rest of the run
  std::signal(SIGINT, SIG_DFL);
}
