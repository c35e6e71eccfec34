/*
 * Turns the player's settings and progress into typed reads and writes on the preference store.
 * The static accessors need no UserData object: booleans go through GetBool and SetBoolean,
 * numbers are read through ClampedInt, texts pass as they are. Setters store what they are given,
 * so a range is applied at the next read, and that read may itself write a corrected number back.
 * Two pieces of state live in memory beside the store: the installed skin provider and the ceiling
 * shared by the doll readers.
 */
#include "game/core/UserData.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

POMELLE_REGISTER_COMPONENT(UserData)

using engine::PlayerPrefs;

namespace {

// Held in a function-local static, which is built on the first call, so a provider can be
// installed even while other files' statics are still being initialised.
std::function<std::string()>& DefaultSkinProvider() {
  static std::function<std::string()> provider;
  return provider;
}

// A stored number outside its meaningful range (an edited or damaged file) is clamped here, where
// it is read, with one warning; the clamped value is written back so the warning is not repeated.
int ClampedInt(const std::string& key, int def, int lo, int hi) {
  // Every caller passes a default inside its own range, so a key that was never stored gives no
  // warning and writes nothing.
  const int value = PlayerPrefs::GetInt(key, def);
  if (value >= lo && value <= hi) return value;
  const int clamped = std::clamp(value, lo, hi);
  engine::Log::Warning("preference ", key, " = ", value, " is outside ", lo, "..", hi, "; using ", clamped);
  // With the usual ceiling of 9999, a stored doll index of 12000 is logged, stored again as 9999
  // and returned as 9999; the next read finds 9999 and returns early.
  PlayerPrefs::SetInt(key, clamped);
  return clamped;
}

// Any stored number but 1 (2, -1, ...) reads as false.
bool GetBool(const std::string& key, bool def) { return PlayerPrefs::GetInt(key, def ? 1 : 0) == 1; }

}  // namespace

// Writes the 1 or 0 that GetBool compares with. The key is the caller's, so this also serves flags
// without an accessor of their own.
void UserData::SetBoolean(const std::string& input, bool state) { PlayerPrefs::SetInt(input, state ? 1 : 0); }

// Replaces the provider installed before; passing an empty function removes it.
void UserData::SetDefaultSkinProvider(std::function<std::string()> provider) {
  DefaultSkinProvider() = std::move(provider);
}

// The setters do not call Save themselves. Unlike them this is an instance method, so it needs a
// live UserData component to be called on.
void UserData::OnApplicationQuit() { PlayerPrefs::Save(); }

// Music, sound and vibration default to true, so they are on until the player turns them off.
bool UserData::IsMusic() { return GetBool(Configs::IS_MUSIC, true); }
void UserData::SetIsMusic(bool value) { SetBoolean(Configs::IS_MUSIC, value); }
bool UserData::IsSound() { return GetBool(Configs::IS_SOUND, true); }
void UserData::SetIsSound(bool value) { SetBoolean(Configs::IS_SOUND, value); }
bool UserData::IsVibrate() { return GetBool(Configs::IS_VIBRATE, true); }
void UserData::SetIsVibrate(bool value) { SetBoolean(Configs::IS_VIBRATE, value); }

// The setter does not check its value: after SetPhotoCount(-3) the next read warns, stores 0 and
// returns 0.
int UserData::PhotoCount() { return ClampedInt(Configs::PHOTO_COUNT, 0, 0, kMaxPhotos); }
void UserData::SetPhotoCount(int value) { PlayerPrefs::SetInt(Configs::PHOTO_COUNT, value); }
namespace {
// Upper bound for the three doll readers below. It is kept in memory and is not stored, so a new
// run starts from kMaxDollIndex.
int g_dollIndexCeiling = UserData::kMaxDollIndex;
}  // namespace

int UserData::DollIndexCeiling() { return g_dollIndexCeiling; }
// Remembers the ceiling in force rather than the constant, so scopes can nest: a scope of 50
// inside one of 100000 gives 100000 back. Raising a negative ceiling to 0 keeps the upper bound
// from falling below the lower one, which std::clamp requires.
UserData::ScopedDollIndexCeiling::ScopedDollIndexCeiling(int ceiling) : saved_(g_dollIndexCeiling) {
  g_dollIndexCeiling = std::max(ceiling, 0);
}
// Nested scopes must end in reverse order of their creation, as local variables do; otherwise an
// older ceiling would be put back too early.
UserData::ScopedDollIndexCeiling::~ScopedDollIndexCeiling() { g_dollIndexCeiling = saved_; }

int UserData::CurrentDollIndex() { return ClampedInt(Configs::CURRENT_DOLL_INDEX, 0, 0, g_dollIndexCeiling); }
void UserData::SetCurrentDollIndex(int value) { PlayerPrefs::SetInt(Configs::CURRENT_DOLL_INDEX, value); }
int UserData::DollCompletedCount() { return ClampedInt(Configs::DOLL_COMPLETED_COUNT, 0, 0, g_dollIndexCeiling); }
void UserData::SetDollCompletedCount(int value) { PlayerPrefs::SetInt(Configs::DOLL_COMPLETED_COUNT, value); }
// The range starts at -1, one below the first index, so a missing key can be told apart from a
// stored 0.
int UserData::DollStartCount() { return ClampedInt(Configs::DOLL_START_COUNT, -1, -1, g_dollIndexCeiling); }
void UserData::SetDollStartCount(int value) { PlayerPrefs::SetInt(Configs::DOLL_START_COUNT, value); }
bool UserData::IsShowedRate() { return GetBool(Configs::IS_SHOWED_RATE, false); }
void UserData::SetIsShowedRate(bool value) { SetBoolean(Configs::IS_SHOWED_RATE, value); }

std::string UserData::CurrentDollSkinData() {
  // The provider reads the doll data, so it is asked only when nothing is stored.
  if (PlayerPrefs::HasKey(Configs::CURRENT_DOLL_SKIN_DATA)) {
    return PlayerPrefs::GetString(Configs::CURRENT_DOLL_SKIN_DATA, "");
  }
  // A stored empty text still counts as stored, because the test above is for the key. An empty
  // std::function would throw when called, hence the check before the call.
  const auto& provider = DefaultSkinProvider();
  return provider ? provider() : std::string();
}
void UserData::SetCurrentDollSkinData(const std::string& value) {
  PlayerPrefs::SetString(Configs::CURRENT_DOLL_SKIN_DATA, value);
}
int UserData::FinishStepDoll00() { return ClampedInt(Configs::FINISH_STEP_DOLL_00, 0, 0, 4); }
void UserData::SetFinishStepDoll00(int value) { PlayerPrefs::SetInt(Configs::FINISH_STEP_DOLL_00, value); }
// Clamping before the cast keeps a damaged number from becoming a step before EYES or after
// BATTLE; a missing key reads as EYES.
Configs::PROGRESS_TYPE UserData::CurrentProgress() {
  return static_cast<Configs::PROGRESS_TYPE>(
      ClampedInt(Configs::CURRENT_PROGRESS, static_cast<int>(Configs::PROGRESS_TYPE::EYES),
                 static_cast<int>(Configs::PROGRESS_TYPE::EYES), static_cast<int>(Configs::PROGRESS_TYPE::BATTLE)));
}
void UserData::SetCurrentProgress(Configs::PROGRESS_TYPE value) {
  PlayerPrefs::SetInt(Configs::CURRENT_PROGRESS, static_cast<int>(value));
}
bool UserData::IsPlayFirstLevel() { return GetBool(Configs::IS_PLAY_FIRST_LEVEL, false); }
void UserData::SetIsPlayFirstLevel(bool value) { SetBoolean(Configs::IS_PLAY_FIRST_LEVEL, value); }

int UserData::DailyRewardCount() { return ClampedInt(Configs::DAILY_REWARD_COUNT, 0, 0, kMaxCount); }
void UserData::SetDailyRewardCount(int value) { PlayerPrefs::SetInt(Configs::DAILY_REWARD_COUNT, value); }
// Nothing stored reads as "", which callers must expect; the text is neither parsed nor checked
// here.
std::string UserData::DailyRewardTime() { return PlayerPrefs::GetString(Configs::DAILY_REWARD_TIME, ""); }
void UserData::SetDailyRewardTime(const std::string& value) {
  PlayerPrefs::SetString(Configs::DAILY_REWARD_TIME, value);
}
// Defaults to true, as do IsFirstInHome and IsClearData: each stays true until a false is stored.
bool UserData::IsSkipHome() { return GetBool(Configs::IS_SKIP_HOME, true); }
void UserData::SetIsSkipHome(bool value) { SetBoolean(Configs::IS_SKIP_HOME, value); }
int UserData::AOACount() { return ClampedInt(Configs::AOA_COUNT, 0, 0, kMaxCount); }
void UserData::SetAOACount(int value) { PlayerPrefs::SetInt(Configs::AOA_COUNT, value); }
bool UserData::IsStartShowInterAds() { return GetBool(Configs::IS_START_SHOW_INTER_ADS, false); }
void UserData::SetIsStartShowInterAds(bool value) { SetBoolean(Configs::IS_START_SHOW_INTER_ADS, value); }
bool UserData::IsFirstInHome() { return GetBool(Configs::IS_FIRST_IN_HOME, true); }
void UserData::SetIsFirstInHome(bool value) { SetBoolean(Configs::IS_FIRST_IN_HOME, value); }
bool UserData::IsWearDirtyDress() { return GetBool(Configs::IS_WEAR_DIRTY_DRESS, false); }
void UserData::SetIsWearDirtyDress(bool value) { SetBoolean(Configs::IS_WEAR_DIRTY_DRESS, value); }
std::string UserData::VersionCode() { return PlayerPrefs::GetString(Configs::VERSION_CODE, ""); }
void UserData::SetVersionCode(const std::string& value) { PlayerPrefs::SetString(Configs::VERSION_CODE, value); }
bool UserData::IsClearData() { return GetBool(Configs::IsClearData, true); }
void UserData::SetIsClearData(bool value) { SetBoolean(Configs::IsClearData, value); }

bool UserData::IsReduceMotion() { return GetBool(Configs::IS_REDUCE_MOTION, false); }
void UserData::SetIsReduceMotion(bool value) { SetBoolean(Configs::IS_REDUCE_MOTION, value); }
bool UserData::IsLargerText() { return GetBool(Configs::IS_LARGER_TEXT, false); }
void UserData::SetIsLargerText(bool value) { SetBoolean(Configs::IS_LARGER_TEXT, value); }
bool UserData::IsHighContrast() { return GetBool(Configs::IS_HIGH_CONTRAST, false); }
void UserData::SetIsHighContrast(bool value) { SetBoolean(Configs::IS_HIGH_CONTRAST, value); }
bool UserData::IsCaptions() { return GetBool(Configs::IS_CAPTIONS, false); }
void UserData::SetIsCaptions(bool value) { SetBoolean(Configs::IS_CAPTIONS, value); }
