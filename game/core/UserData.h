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
  // The doll cap stays at 9,999: a damaged count clamped to it pads the list to 10,000 dolls, a
  // 1.5 MB file; at 99,999 it would be 15 MB, 0.4 s more at every start and over 100 MB more
  // while it loads.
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
  // The highest doll index the stored numbers read up to: kMaxDollIndex, unless lifted in memory.
  static int DollIndexCeiling();
  // Lifts the ceiling for its lifetime, for drawing a home with more dolls than a stored file may
  // claim (the benches' 100,000); nothing stored changes and the cap comes back after it.
  class ScopedDollIndexCeiling {
   public:
    explicit ScopedDollIndexCeiling(int ceiling);
    ScopedDollIndexCeiling(const ScopedDollIndexCeiling&) = delete;
    ScopedDollIndexCeiling& operator=(const ScopedDollIndexCeiling&) = delete;
    ~ScopedDollIndexCeiling();

   private:
    int saved_;
  };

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
