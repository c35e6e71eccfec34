#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "game/core/Configs.h"
#include "game/core/Singleton.h"
#include "game/core/UserData.h"
#include "game/data/CurrentData.h"
#include "game/data/DefaultData.h"
#include "game/data/DollDataFiles.h"
#include "game/data/RewardData.h"

// The game's data store: the designers' default data, the player's data file and the reward
// file; item names and skin codes; the reward, daily-reward and pose unlocks. Every change is
// saved at once as a whole file. A save that fails keeps the data in memory and is tried again
// with the next change, or at focus loss and quit.
class DataController : public Singleton<DataController> {
 public:
  using ITEM_TYPE = Configs::ITEM_TYPE;
  using PROGRESS_TYPE = Configs::PROGRESS_TYPE;
  using POSE_INDEX = Configs::POSE_INDEX;

  // Scene data (the start-up scene names the files they come from).
  std::vector<std::string> _comboSetSkinData;  // bot outfits for the battle
  std::vector<std::string> _commentData;       // audience comments
  std::vector<std::string> _listEmojiIcon;     // picture paths, loaded when asked for
  std::shared_ptr<engine::Template> _smallBlinkEffect;
  std::shared_ptr<engine::Template> _largeBlinkEffect;
  std::shared_ptr<engine::Template> _shuffleEffect;
  engine::Ref<engine::Canvas> _canvasRecTransform;
  std::string _defaultDollDataFile = "DefaultData/DefaultDollData";
  std::string _sceneDataFile;

  CurrentData _currentData;
  RewardData _rewardData;  // its starting value comes from the scene data

  static constexpr const char* kFallbackSkin = "0525420029002900380000000000";
  // Padding the doll list to a stored index stops here; FakeData covers anything beyond.
  static constexpr int kMaxPaddedDolls = UserData::kMaxDollIndex + 1;

  void Configure(engine::TemplateReader& reader) override;
  // Runs the start-up on the app's data folder and version.
  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // The start-up on an explicit folder and version (tests and tools). The designer data comes
  // from `defaultDataText` when given, else from `_defaultDollDataFile`.
  void StartUp(const std::filesystem::path& dataFolder, const std::string& appVersion,
               std::optional<std::string> defaultDataText = std::nullopt);
  bool IsStarted() const { return files_ != nullptr; }
  DollDataFiles* Files() { return files_.get(); }
  const DefaultData& GetDefaultData() const { return _defaultData; }
  // Whether the player's file was discarded at this start (reset or damage).
  bool WasRebuilt() const { return rebuilt_; }

  engine::Vec2 GetCanvasSize() const;

  // Player's dolls.
  void SaveDollData(const CurrentDollData& data, int dollIndex);
  void ResetPlayData();
  void CreateRandomDoll();
  CurrentDollData FakeData(int dollIndex) const;
  std::string GetDefaultSkin(int defaultDollId) const;
  CatalogueData GetDefaultCatalogueData(int defaultDollId) const;
  std::string GetDefaultBottom() const;
  int CheckMaxProgressHasChangeItem() const;
  bool SaveDataToFile();

  // Item names and skin codes.
  static std::vector<std::string> ConvertStringToListSkinData(const std::string& stringData);
  static std::string ConvertListToStringSkinData(const std::vector<std::string>& dollData);
  static std::string GetSkinLink(ITEM_TYPE itemType, const std::string& skinName);
  static std::string GetCurrentSkinName(PROGRESS_TYPE progressType);
  static PROGRESS_TYPE ConvertItemNameToProgressType(const std::string& name);
  static std::vector<ItemData> ConvertProgressToData(const CatalogueData& baseData, PROGRESS_TYPE progress);
  // None when no preview picture has the name. The name lists are read on first use.
  std::shared_ptr<engine::Sprite> ConvertNameToSprite(const std::string& name, ITEM_TYPE catalogueType);
  const std::vector<std::string>& PreviewNames(ITEM_TYPE type);
  std::shared_ptr<engine::Sprite> EmojiIcon(int index) const;

  // Unlocks.
  bool IsReward(PROGRESS_TYPE progressType, const std::string& itemName) const;
  void UnlockRewardItem(PROGRESS_TYPE progressType, const std::string& itemName, ITEM_TYPE item_type);
  bool SaveFileItemReward();
  bool IsDailyReward(PROGRESS_TYPE progressType, const std::string& itemName) const;
  void UnlockDailyRewardItem(PROGRESS_TYPE progressType, const std::string& itemName);
  bool IsUnlockPose(POSE_INDEX poseIndex) const;
  void UnlockPose(POSE_INDEX poseIndex);

  // Tests swap the write step for one with faults.
  void SetFileWriter(DollDataFiles::Writer writer);
  bool HasUnsavedChanges() const { return playerUnsaved_ || rewardUnsaved_; }

 private:
  void LoadSceneData();
  void ParseDefaultData(const std::optional<std::string>& text);
  void OpenPlayerFile();
  void OpenRewardFile();
  void BuildFreshPlayerData();
  void CheckDailyRewardAndPoseData(bool hadDailyReward);
  void MergeData();
  bool RecoverRewardsFromPlayerFile();
  bool CoverStoredIndices();
  void RetryUnsaved();
  // After the preference file was lost: what the player's files prove, back into the preferences.
  void RebuildPreferences();
  CurrentDollData RandomDoll() const;

  DefaultData _defaultData;
  RewardData startingReward_;
  std::unique_ptr<DollDataFiles> files_;
  DollDataFiles::Writer writer_;
  bool isRefreshData = false;
  bool rebuilt_ = false;
  bool playerLoadedFromFile_ = false;
  bool playerUnsaved_ = false, rewardUnsaved_ = false;
  std::array<std::optional<std::vector<std::string>>, 14> previewNames_;
};
