/*
 * Checks how the service settings file is created, read, repaired and protected. Load combines the
 * file with the registered defaults, and its second argument decides whether it may write to disk.
 * Typed reads then go through Text, Number and Flag, which take a fallback, and Number also takes
 * a range. Tests write a file, load it, and compare both the values read and what is left on disk,
 * since the two differ on purpose.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "services/ServiceSettings.h"
#include "support/TempDir.h"

using services::ServiceSettings;
namespace fs = std::filesystem;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = UniqueTempDir("pomelle_settings");
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& text) { std::ofstream(dir / "services.json") << text; }
  // Parsing is told not to throw. Damaged text gives a discarded value, for which contains() and
  // is_object() are false, so the caller's expectation fails with its own message.
  nlohmann::json OnDisk() {
    std::string text;
    engine::AtomicFile::Read(dir / "services.json", text);
    return nlohmann::json::parse(text, nullptr, false);
  }
  fs::path dir;
};

TEST_F(SettingsTest, FirstRunWritesEveryRegisteredSection) {
  ServiceSettings s = ServiceSettings::Load(dir / "services.json", true);
  nlohmann::json disk = OnDisk();
  for (const char* section : {"analytics", "remoteconfig", "attribution", "gameanalytics", "adquality"}) {
    EXPECT_TRUE(disk.contains(section)) << section;
  }
  // The fallback passed here is empty, so "available" can come only from the registered defaults.
  EXPECT_EQ(s.Text("analytics", "dependencies", ""), "available");
}

TEST_F(SettingsTest, TesterValuesWinAndStayAsWritten) {
  Write(R"({"analytics": {"dependencies": "unavailable_missing"}, "ads": {"fillRate": 0.5}})");
  ServiceSettings s = ServiceSettings::Load(dir / "services.json", true);
  EXPECT_EQ(s.Text("analytics", "dependencies", ""), "unavailable_missing");
  // The file has no checkLatency and the fallback is -1, so 0.3 shows that defaults are merged key
  // by key within a section.
  EXPECT_DOUBLE_EQ(s.Number("analytics", "checkLatency", -1, 0, 86400), 0.3);  // a default fills the gap
  nlohmann::json disk = OnDisk();
  // That merge stays in memory: a section the tester wrote is not filled up on disk, while a whole
  // section that is absent gets written.
  EXPECT_EQ(disk["analytics"], nlohmann::json({{"dependencies", "unavailable_missing"}}));
  EXPECT_EQ(disk["ads"]["fillRate"], 0.5);     // a section of another service is kept
  EXPECT_TRUE(disk.contains("remoteconfig"));  // and a missing one added
}

// With false as the second argument a missing file stays missing, yet the defaults are still in
// force.
TEST_F(SettingsTest, OverrideFileIsNeverWritten) {
  ServiceSettings s = ServiceSettings::Load(dir / "services.json", false);
  EXPECT_FALSE(fs::exists(dir / "services.json"));
  EXPECT_EQ(s.Text("analytics", "dependencies", ""), "available");
}

TEST_F(SettingsTest, DamagedFileIsMovedAsideAndWrongTypesReadAsDefaults) {
  Write("{ not json");
  ServiceSettings::Load(dir / "services.json", true);
  int asides = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // The comparison adds 1 for each name that starts with the prefix; a match further inside the
    // name does not count.
    asides += entry.path().filename().string().find("services.json.corrupt-") == 0;
  }
  EXPECT_EQ(asides, 1);
  // A fresh file with the defaults has taken the original name.
  EXPECT_TRUE(OnDisk().contains("analytics"));

  std::vector<std::string> warnings;
  // The listener is added only after the damaged file was loaded, so messages about that file are
  // not counted. It keeps lines of every level, so the count of two below means one line for each
  // wrong type and nothing else.
  int id = engine::Log::AddListener([&](engine::LogLevel, const std::string& line) { warnings.push_back(line); });
  // Built straight from JSON, with no file involved: a number where text is expected, and text
  // where a flag is expected.
  ServiceSettings s(nlohmann::json{{"adquality", {{"appKey", 12345678}, {"testMode", "SECRET-ish"}}}});
  EXPECT_EQ(s.Text("adquality", "appKey", "fallback"), "fallback");
  EXPECT_FALSE(s.Flag("adquality", "testMode", false));
  engine::Log::RemoveListener(id);
  ASSERT_EQ(warnings.size(), 2u);
  for (const std::string& w : warnings) {
    EXPECT_EQ(w.find("12345678"), std::string::npos);  // the key's value may be a secret
    EXPECT_EQ(w.find("SECRET"), std::string::npos);
  }
}

}  // namespace

// Numbers from a tester's file land in their range whatever is written; a cast downstream (an ad's
// seconds, a count) can then never overflow.
TEST_F(SettingsTest, NumbersOutsideTheirRangeAreClamped) {
  Write(R"({"mediation": {"interstitialSeconds": 1e300, "fillRate": -4, "revenue": -1e300},
            "remoteconfig": {"failingFetches": 1e19, "fetchLatency": -1e308}})");
  ServiceSettings s = ServiceSettings::Load(dir / "services.json", true);
  // `lo` and `hi` are the limits passed to Number, and `read` is the value that must come back.
  struct Case {
    const char* section;
    const char* key;
    double lo, hi, read;
  };
  const Case cases[] = {
      {"mediation", "interstitialSeconds", 0, 3600, 3600},
      {"mediation", "fillRate", 0, 1, 0},
      {"mediation", "revenue", -1, 1e6, -1},
      {"remoteconfig", "failingFetches", -1, 1e6, 1e6},
      {"remoteconfig", "fetchLatency", 0, 86400, 0},
  };
  // The fallback 7 is not the expected result of any case, so a reader that treated a huge number
  // as missing would fail here. For example, 1e300 with limits 0 and 3600 must read as 3600, and
  // -4 with limits 0 and 1 as 0.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(s.Number(c.section, c.key, 7, c.lo, c.hi), c.read) << c.key;
}

// A file nested deeper than any reader should walk is damage: moved aside, defaults used; never a
// stack overflow at every start.
TEST_F(SettingsTest, DeeplyNestedFileIsDamage) {
  // Two shapes are tried because depth can sit at the top level or inside a section that looks
  // normal. Both texts are well-formed JSON, so depth is the only reason to refuse them as broken.
  const std::pair<const char*, std::string> cases[] = {
      {"arrays", std::string(200000, '[') + std::string(200000, ']')},
      {"objects in a section", R"({"mediation": )" +
                                   [] {
                                     std::string t;
                                     // Opens 100000 objects, each the value of "a" in the one
                                     // before; the return then closes the same number around the
                                     // innermost 1.
                                     for (int i = 0; i < 100000; ++i) t += R"({"a":)";
                                     return t + "1" + std::string(100000, '}');
                                   }() +
                                   "}"},
  };
  for (const auto& [name, text] : cases) {
    // The folder is emptied for each case, or the file set aside by the first would satisfy the
    // check in the second.
    fs::remove_all(dir);
    fs::create_directories(dir);
    Write(text);
    ServiceSettings s = ServiceSettings::Load(dir / "services.json", true);
    EXPECT_TRUE(s.Section("mediation").is_object()) << name;
    EXPECT_TRUE(OnDisk().is_object()) << name;  // defaults written back
    bool asideKept = false;
    for (const auto& e : fs::directory_iterator(dir))
      asideKept |= e.path().filename().string().find(".corrupt-") != std::string::npos;
    EXPECT_TRUE(asideKept) << name;
  }
}
