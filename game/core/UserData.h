#pragma once
#include <functional>
#include <string>

#include "game/core/Configs.h"
#include "game/core/Singleton.h"

// The player's small state, straight through to the preference store: every read asks the store,
// every write goes to it at once, nothing is cached. Booleans are stored as 1 or 0 and read as
// true only when the stored value is exactly 1. The store is written to disk when the app quits.
class UserData : public Singleton<UserData> {
 public:
  // Stored numbers read outside these ranges are clamped with a warning: the doll list grows by
  // one per completed doll, and a counter that only grows by one a time never needs more.
  static constexpr int kMaxDollIndex = 9999;
  static constexpr int kMaxCount = 1000000;
  static constexpr int kMaxPhotos = 10000;  // the album looks at every number below the count

  static bool IsMusic();
  static void SetIsMusic(bool value);
  static bool IsSound();
  static void SetIsSound(bool value);
  static bool IsVibrate();
  static void SetIsVibrate(bool value);

  static int PhotoCount();
  static void SetPhotoCount(int value);
  static int CurrentDollIndex();
  static void SetCurrentDollIndex(int value);
  static int DollCompletedCount();
  static void SetDollCompletedCount(int value);
  static int DollStartCount();
  static void SetDollStartCount(int value);
  static bool IsShowedRate();
  static void SetIsShowedRate(bool value);

  // Without a stored code: the default skin code of the doll the current doll was made from,
  // as told by the provider the doll data store installs.
  static std::string CurrentDollSkinData();
  static void SetCurrentDollSkinData(const std::string& value);
  static int FinishStepDoll00();
  static void SetFinishStepDoll00(int value);
  static Configs::PROGRESS_TYPE CurrentProgress();
  static void SetCurrentProgress(Configs::PROGRESS_TYPE value);
  static bool IsPlayFirstLevel();
  static void SetIsPlayFirstLevel(bool value);

  static int DailyRewardCount();
  static void SetDailyRewardCount(int value);
  static std::string DailyRewardTime();
  static void SetDailyRewardTime(const std::string& value);
  static bool IsSkipHome();
  static void SetIsSkipHome(bool value);
  static int AOACount();
  static void SetAOACount(int value);
  static bool IsStartShowInterAds();
  static void SetIsStartShowInterAds(bool value);
  static bool IsFirstInHome();
  static void SetIsFirstInHome(bool value);
  static bool IsWearDirtyDress();
  static void SetIsWearDirtyDress(bool value);
  static std::string VersionCode();
  static void SetVersionCode(const std::string& value);
  static bool IsClearData();
  static void SetIsClearData(bool value);

  // Comfort settings, all off until the player turns them on.
  static bool IsReduceMotion();
  static void SetIsReduceMotion(bool value);
  static bool IsLargerText();
  static void SetIsLargerText(bool value);
  static bool IsHighContrast();
  static void SetIsHighContrast(bool value);
  static bool IsCaptions();
  static void SetIsCaptions(bool value);

  static void SetBoolean(const std::string& input, bool state);

  // Installed by the doll data store, which owns the default skin codes; an empty provider
  // gives "". It is called on every read without a stored code, so it should reach the store
  // through its Instance rather than hold on to one.
  static void SetDefaultSkinProvider(std::function<std::string()> provider);

  void OnApplicationQuit() override;
};
