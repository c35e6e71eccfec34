/*
 * Checks how typed settings are read: a stored preference wins over the default in the asset row,
 * and text or numbers that don't fit fall back to zero, false or empty text. The tests fill the
 * preferences and the asset by hand, call the static getters and count the warnings logged on the
 * way. The conversions below those getters are tested on their own. The last part covers a
 * component that seeds two preferences when it wakes and waits for the remote answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "game/analytics/CheckQC.h"
#include "game/analytics/QN_Data.h"
#include "game/analytics/QN_Utils.h"
#include "support/game/SdkFixture.h"

using namespace QuorinSDK;
using engine::LogLevel;
using engine::PlayerPrefs;
using T = RemoteConfigData::DATA_TYPE;

namespace {

class DataTest : public SdkFixture {};

// One read. An empty storedInt or storedText means nothing is stored under the key, so the asset's
// default applies; warnings is the number expected per getter call, not per case.
struct ReadCase {
  const char* key;
  std::optional<int> storedInt;
  std::optional<std::string> storedText;
  int asInt;
  bool asBool;
  std::optional<std::string> asString;
  int warnings;
};

TEST_F(DataTest, ReadsNeverFail) {
  AddFirebase(Asset({{"count", T::NUMBER, "12"},
                     {"on", T::BOOLEAN, "TRUE"},
                     {"yes_flag", T::BOOLEAN, "yes"},
                     {"label", T::STRING, "hello"},
                     {"broken", T::NUMBER, "7.5"}}));
  // For a key with a row, just the getter of the row's type is called, so the other expected
  // values in that case are not compared.
  const ReadCase cases[] = {
      {"count", {}, {}, 12, false, {}, 0},
      {"count", 40, {}, 40, false, {}, 0},
      {"on", {}, {}, 0, true, {}, 0},
      {"on", 0, {}, 0, false, {}, 0},
      {"on", 2, {}, 0, false, {}, 0},  // true is exactly 1
      {"yes_flag", {}, {}, 0, false, {}, 0},
      {"label", {}, {}, 0, false, "hello", 0},
      {"label", {}, "bye", 0, false, "bye", 0},
      {"broken", {}, {}, 0, false, {}, 1},
      {"absent", {}, {}, 0, false, std::nullopt, 1},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Keys recur between cases: without this, the 40 stored for "count" or the 2 stored for "on"
    // could leak into a later read.
    PlayerPrefs::DeleteKey(c.key);
    if (c.storedInt) PlayerPrefs::SetInt(c.key, *c.storedInt);
    if (c.storedText) PlayerPrefs::SetString(c.key, *c.storedText);
    lines.clear();
    const RemoteConfigData* row = FirebaseManager::Instance()->GetRemoteConfigData(c.key);
    // With no row there is no type to go by; NUMBER is a filler here, and the "!row" tests below
    // make all three getters run.
    T type = row ? row->Type : T::NUMBER;
    if (!row || type == T::NUMBER) {
      EXPECT_EQ(QN_Data::GetIntData(c.key), c.asInt);
    }
    if (!row || type == T::BOOLEAN) {
      EXPECT_EQ(QN_Data::GetBoolData(c.key), c.asBool);
    }
    if (!row || type == T::STRING) {
      EXPECT_EQ(QN_Data::GetStringData(c.key), c.asString);
    }
    int reads = row ? 1 : 3;
    // "broken" has a row, so 1 warning * 1 read = 1; "absent" has none, so 1 * 3 = 3.
    EXPECT_EQ(static_cast<int>(lines.size()), c.warnings * reads);
    if (!row) {
      EXPECT_EQ(CountLines(LogLevel::Warning, std::string("Fetching Remote Config Data Key ") + c.key + " not found!"),
                3);
    }
  }
}

TEST_F(DataTest, NoAssetReadsZeroWithAWarning) {
  AddFirebase(nullptr);
  PlayerPrefs::SetInt("ads_interval", 45);  // stored values need their row to be found
  EXPECT_EQ(QN_Data::GetIntData("ads_interval"), 0);
  EXPECT_EQ(CountLines(LogLevel::Warning, "====> Quorin SDK: Fetching Remote Config Data Key ads_interval not found!"),
            1);
}

TEST_F(DataTest, OwnPreferenceKeysAndRangeGuard) {
  AddFirebase(Asset({{"delay", T::NUMBER, "5"}}));
  EXPECT_EQ(QN_Data::AFInterDisplayedTime(), 0);
  EXPECT_TRUE(QN_Data::MediationEnableAd());
  QN_Data::SetAFInterDisplayedTime(3);
  QN_Data::SetMediationEnableAd(false);
  // The fallback of -1 tells a missing key from a stored 0, which matters on the next line, where
  // false is kept as 0.
  EXPECT_EQ(PlayerPrefs::GetInt("af_inters_displayed_times", -1), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("mediation_enable_ad", -1), 0);

  PlayerPrefs::SetInt("delay", -40);
  EXPECT_EQ(QN_Data::GetIntData("delay"), -40);  // stored as the server sent it
  // The range is applied to the result of the read: -40 becomes 0 and, below, 1000000 becomes 100.
  EXPECT_EQ(QN_Data::GetIntDataInRange("delay", 0, 100), 0);
  PlayerPrefs::SetInt("delay", 1000000);
  EXPECT_EQ(QN_Data::GetIntDataInRange("delay", 0, 100), 100);
}

TEST(QnUtilsTest, Conversions) {
  // Fractions are cut toward zero, so -2.5 gives -2 and not -3. Values beyond int stop at its
  // limits and NaN gives 0; a plain C++ cast would be undefined for those.
  const std::pair<double, int> truncations[] = {{7.9, 7},
                                                {-2.5, -2},
                                                {0.99, 0},
                                                {1e12, std::numeric_limits<int>::max()},
                                                {-1e12, std::numeric_limits<int>::min()},
                                                {std::nan(""), 0}};
  for (auto [in, out] : truncations) EXPECT_EQ(QN_Utils::TruncateToInt(in), out) << in;
  const std::pair<const char*, bool> texts[] = {
      {"TRUE", true}, {"true", true}, {"yes", false}, {"1", false}, {"", false}};
  for (auto [in, out] : texts) EXPECT_EQ(QN_Utils::StringToBool(in), out) << in;
  EXPECT_TRUE(QN_Utils::IntToBool(1));
  EXPECT_FALSE(QN_Utils::IntToBool(2));
}

class CheckQCTest : public SdkFixture {
 protected:
  CheckQC* Place(bool enable) {
    engine::Node* node = engine::Node::Create("CheckQC");
    node->SetActive(false);  // so the designer value is in place before it wakes
    auto* qc = node->AddComponent<CheckQC>();
    qc->_isEnableQC = enable;
    node->SetActive(true);
    return qc;
  }
};

TEST_F(CheckQCTest, SeedsOncePerInstallationAndListensOnce) {
  CheckQC* first = Place(true);
  EXPECT_EQ(CheckQC::Instance(), first);
  EXPECT_EQ(PlayerPrefs::GetInt("hien_qc", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("remote_check_qc", -1), 1);
  // Destroyed at once, so its subscription to the static event is gone before the next component
  // adds one.
  world->DestroyImmediate(first->GetNode());

  CheckQC* later = Place(false);  // a later build changed the designer value
  EXPECT_EQ(PlayerPrefs::GetInt("hien_qc", -1), 1);
  EXPECT_EQ(FirebaseManager::OnRemoteConfigFetched.Count(), 1u);  // the destroyed one unsubscribed
  // The component unsubscribes in response to its first answer, which brings the count from 1 to
  // 0.
  FirebaseManager::OnRemoteConfigFetched.Invoke(true);
  EXPECT_TRUE(later->ReceivedRemote());
  EXPECT_EQ(FirebaseManager::OnRemoteConfigFetched.Count(), 0u);
}

}  // namespace
