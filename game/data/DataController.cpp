/*
 * Loads the designer data, the player's file and the reward record at start-up, brings them into
 * agreement with each other and with the stored preferences, then answers queries and writes
 * changes back. StartUp drives this in a fixed order: designer data, player's file, reward record,
 * merge, preferences, padding, one save. After that the working state is _currentData and
 * _rewardData in memory; a change edits them and then writes the whole file. Two flags,
 * playerUnsaved_ and rewardUnsaved_, remember a write that is still owed, and RetryUnsaved pays it
 * when the application loses focus, pauses, quits or destroys the component.
 */
#include "game/data/DataController.h"

#include <algorithm>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Application.h"
#include "engine/resources/Resources.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/OutsideJson.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/UserData.h"
#include "game/data/DataJson.h"
#include "game/data/SkinCode.h"

POMELLE_REGISTER_COMPONENT(DataController)

namespace fs = std::filesystem;
using engine::Log;

namespace {

// A new list of `dollItems` without the names in `rewardItems`, order kept; names only.
std::vector<ItemData> RemoveMatchingItems(const std::vector<ItemData>& dollItems,
                                          const std::vector<ItemData>& rewardItems) {
  // Names go into a set so each item needs one lookup. Repeated names in dollItems are all
  // dropped, unlike RemoveFirst, which takes out a single entry.
  std::unordered_set<std::string> names;
  for (const auto& item : rewardItems) names.insert(item.ItemName);
  std::vector<ItemData> kept;
  for (const auto& item : dollItems) {
    if (!names.count(item.ItemName)) kept.push_back(item);
  }
  return kept;
}

bool ContainsName(const std::vector<ItemData>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const ItemData& i) { return i.ItemName == name; });
}

void RemoveFirst(std::vector<ItemData>& list, const std::string& name) {
  auto it = std::find_if(list.begin(), list.end(), [&](const ItemData& i) { return i.ItemName == name; });
  if (it != list.end()) list.erase(it);
}

void ReadStrings(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
  // A missing key or a value that is not a list leaves `out` as it was; a list replaces it whole,
  // skipping entries that are not strings.
  if (!j.contains(key)) return;
  if (!j[key].is_array()) return Log::Warning("DataController scene data: ", key, " is not a list");
  out.clear();
  for (const auto& v : j[key]) {
    if (v.is_string()) out.push_back(v.get<std::string>());
  }
}

const char* ProgressName(Configs::PROGRESS_TYPE p) {
  static const char* const kNames[] = {"EYES",      "MOUTH",   "HAIR",        "DRESS_TOP", "BOTTOM",
                                       "COAT",      "SOCKS",   "SHOES",       "HAND",      "HEAD_ACCESSORY",
                                       "ACCESSORY", "EARRING", "BACK_GROUND", "CAMERA",    "BATTLE"};
  // The step's number is the index into kNames, so the names must stay in enum order. The 15 is
  // the table's length and has to grow with it, or an added step is logged as UNKNOWN.
  const int i = static_cast<int>(p);
  return i >= 0 && i < 15 ? kNames[i] : "UNKNOWN";
}

}  // namespace

// The three string lists read here are starting values: LoadSceneData later replaces a list when
// the scene file has one under the same key.
void DataController::Configure(engine::TemplateReader& reader) {
  reader.Read("_defaultDollDataFile", _defaultDollDataFile);
  reader.Read("_sceneDataFile", _sceneDataFile);
  reader.Read("_comboSetSkinData", _comboSetSkinData);
  reader.Read("_commentData", _commentData);
  reader.Read("_listEmojiIcon", _listEmojiIcon);
  if (reader.Has("_smallBlinkEffect")) reader.Read("_smallBlinkEffect", _smallBlinkEffect);
  if (reader.Has("_largeBlinkEffect")) reader.Read("_largeBlinkEffect", _largeBlinkEffect);
  if (reader.Has("_shuffleEffect")) reader.Read("_shuffleEffect", _shuffleEffect);
  if (reader.Has("_canvasRecTransform")) reader.Bind("_canvasRecTransform", _canvasRecTransform);
}

void DataController::Awake() {
  engine::Application* app = engine::Application::Current();
  // Without a folder files_ stays null, so saves return false and write nothing until StartUp is
  // called with one.
  if (!app || app->DataFolder().empty()) {
    Log::Info("DataController: no data folder yet, waiting for StartUp");
    return;
  }
  StartUp(app->DataFolder(), engine::AppInfo::Version());
}

void DataController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) RetryUnsaved();
}
void DataController::OnApplicationPause(bool paused) {
  if (paused) RetryUnsaved();
}
void DataController::OnApplicationQuit() { RetryUnsaved(); }

void DataController::OnDestroy() {
  // Owed writes go out before the singleton's own teardown, while files_ and the data are still
  // alive.
  RetryUnsaved();
  Singleton<DataController>::OnDestroy();
}

void DataController::SetFileWriter(DollDataFiles::Writer writer) {
  // Kept in writer_ as well, because StartUp creates a new DollDataFiles and hands the writer over
  // again. The call therefore works before or after the start.
  writer_ = std::move(writer);
  if (files_) files_->SetWriter(writer_);
}

void DataController::StartUp(const fs::path& dataFolder, const std::string& appVersion,
                             std::optional<std::string> defaultDataText) {
  files_ = std::make_unique<DollDataFiles>(dataFolder);
  files_->SetWriter(writer_);
  isRefreshData = rebuilt_ = playerLoadedFromFile_ = false;
  // Drops the cached preview names, so references returned earlier by PreviewNames are no longer
  // valid after a new start.
  previewNames_ = {};
  LoadSceneData();

  // The start-up check always leaves "isClearData" stored, so a store without it while the player's
  // files exist has lost its file (removed, blanked or damaged beyond its copy): the files are the
  // player's progress and stay; the preferences are rebuilt from them below.
  const bool prefsLost = !engine::PlayerPrefs::HasKey(Configs::IsClearData) && files_->AnyPlayerFile();
  if (prefsLost) {
    Log::Warning(
        "The preferences are lost but the player's files remain; keeping the files and rebuilding the "
        "preferences from them");
  } else if (UserData::IsClearData() || appVersion != UserData::VersionCode()) {
    // A version change or a requested clear discards the player's file only. This has to happen
    // before the new version is stored below, since the comparison would then find no difference.
    ResetPlayData();
  }
  // Stored after the prefsLost test above, because that test depends on the key being absent.
  // Clearing the flag also keeps the next start from resetting again.
  UserData::SetIsClearData(false);
  UserData::SetVersionCode(appVersion);

  for (const char* folder : {"/Data", "/CaptureImage"}) {
    const fs::path path = engine::DataPaths::Under(dataFolder, folder);
    Log::Info("Create Folder Path : ", path.string());
    // The error code overload keeps a file system error from throwing; a folder that cannot be
    // made is logged and the start goes on.
    std::error_code ec;
    if (fs::is_directory(path, ec)) continue;
    if (!engine::DataPaths::EnsureFolder(path)) Log::Error("You have no memory when create ", path.string(), " folder");
  }

  // The order matters: a fresh player's file is copied from the designer data, lost rewards are
  // recovered by comparing with the player's file, and the merge needs both files in memory.
  // RebuildPreferences comes before CoverStoredIndices because the latter pads to the indices the
  // preferences hold.
  ParseDefaultData(defaultDataText);
  OpenPlayerFile();
  OpenRewardFile();
  MergeData();
  if (prefsLost) RebuildPreferences();
  if (CoverStoredIndices()) playerUnsaved_ = true;
  // One save for everything the start changed: a rebuilt file, the merge, the completeness check
  // and the padding. Without it a merge made only in memory would be lost at the next start.
  if (playerUnsaved_) SaveDataToFile();

  // The lambda captures nothing and looks up the instance on each call, so it does not hold a
  // pointer to a controller that may be gone; with no instance the default skin is an empty
  // string.
  UserData::SetDefaultSkinProvider([] {
    DataController* dc = DataController::Instance();
    return dc ? dc->GetDefaultSkin(dc->FakeData(UserData::CurrentDollIndex()).DefaultDollId) : std::string();
  });
}

void DataController::LoadSceneData() {
  // Emptied first, so a second start whose scene file has no _rewardData does not inherit the
  // reward of the one before.
  startingReward_ = RewardData{};
  if (_sceneDataFile.empty()) return;
  auto text = engine::Resources::LoadText(_sceneDataFile);
  if (!text) return;
  const nlohmann::json j = engine::OutsideJson::Parse(text->text);
  if (!j.is_object()) return Log::Warning("DataController scene data ", _sceneDataFile, " is not a JSON object");
  ReadStrings(j, "_comboSetSkinData", _comboSetSkinData);
  ReadStrings(j, "_commentData", _commentData);
  ReadStrings(j, "_listEmojiIcon", _listEmojiIcon);
  if (j.contains("_rewardData")) {
    std::string error;
    if (!DataJson::FromJson(j["_rewardData"], startingReward_, error)) {
      Log::Warning("DataController scene data: _rewardData ", error);
    }
  }
}

void DataController::ParseDefaultData(const std::optional<std::string>& text) {
  std::string bytes;
  // Given text wins over the asset, even when it is empty. If neither exists, the reader gets
  // empty bytes. A read error is logged without stopping the start; RandomDoll and FakeData have a
  // fallback skin for a list with no dolls.
  if (text) {
    bytes = *text;
  } else if (auto asset = engine::Resources::LoadText(_defaultDollDataFile)) {
    bytes = asset->text;
  }
  std::string error;
  if (!DataJson::ReadDefaultData(bytes, _defaultData, error)) {
    Log::Error("The designer data ", _defaultDollDataFile, " cannot be read: ", error);
  }
}

void DataController::OpenPlayerFile() {
  Log::Info("Create File Path : ", files_->PlayerFile().string());
  bool hadDailyReward = false;
  CurrentData loaded;
  switch (files_->LoadPlayer(loaded, hadDailyReward)) {
    case DollDataFiles::Load::FromPrevious:
      // The copy may predate the last reward unlock; the reward record has it, so merge.
      isRefreshData = true;
      [[fallthrough]];
    case DollDataFiles::Load::Loaded:
      _currentData = std::move(loaded);
      playerLoadedFromFile_ = true;
      CheckDailyRewardAndPoseData(hadDailyReward);
      break;
    case DollDataFiles::Load::Damaged:
      Log::Warning("The player's file and its previous copy are damaged; rebuilding it");
      // The refresh flag makes MergeData take the recorded unlocks out of the freshly built lock
      // list, so a damaged file does not lock earned rewards again.
      isRefreshData = rebuilt_ = true;
      BuildFreshPlayerData();
      break;
    case DollDataFiles::Load::Missing:
      // Here isRefreshData is true only if ResetPlayData found a file to delete, so a first launch
      // with no file does not count as rebuilt.
      rebuilt_ = isRefreshData;
      BuildFreshPlayerData();
      break;
  }
}

void DataController::BuildFreshPlayerData() {
  _currentData = CurrentData{};
  _currentData.CurrentRewardData = _defaultData.DefaultRewardData;
  _currentData.CurrentDailyRewardData = _defaultData.DefaultDailyRewardData;
  const auto& dolls = _defaultData.ListDefaultDollData;
  for (size_t i = 0; i < dolls.size(); ++i) {
    // Doll i starts from designer doll i, wearing its default skin; DefaultDollId keeps that link
    // for later comparisons with the original outfit.
    _currentData.ListCurrentDollData.push_back(CurrentDollData{dolls[i].DefaultSkin, static_cast<int>(i)});
  }
  _currentData.ListCurrentPoseData = _defaultData.ListDefaultPoseData;
  // Only marks the data as owed; StartUp writes it once, after the merge and the padding.
  playerUnsaved_ = true;
}

void DataController::CheckDailyRewardAndPoseData(bool hadDailyReward) {
  bool replaced = false;
  // The loader's flag decides, not an empty list, because a player who unlocked every daily item
  // also has empty lists and must not get the locks back.
  if (!hadDailyReward) {
    Log::Info("Dont have daily reward data");
    _currentData.CurrentDailyRewardData = _defaultData.DefaultDailyRewardData;
    replaced = true;
  } else {
    Log::Info("Had Daily Reward data");
  }
  if (_currentData.ListCurrentPoseData.empty()) {
    Log::Info("Dont have Pose data");
    _currentData.ListCurrentPoseData = _defaultData.ListDefaultPoseData;
    replaced = true;
  } else {
    Log::Info("Had Pose data");
  }
  if (replaced) playerUnsaved_ = true;
}

void DataController::OpenRewardFile() {
  const fs::path path = files_->RewardFile();
  RewardData loaded;
  const DollDataFiles::Load result = files_->LoadReward(loaded);
  bool changed = false;
  if (result == DollDataFiles::Load::Loaded || result == DollDataFiles::Load::FromPrevious) {
    _rewardData = std::move(loaded);
  } else {
    // A missing or damaged record begins with the reward from the scene data, which
    // RecoverRewardsFromPlayerFile can then extend.
    _rewardData = startingReward_;
    changed = true;
  }
  // Whatever the record lost, the player's file still proves by what it no longer locks.
  if (result != DollDataFiles::Load::Loaded && RecoverRewardsFromPlayerFile()) changed = true;
  if (!changed) return;
  // A failed save sets rewardUnsaved_, so the record stays usable in memory and is written at the
  // next retry.
  if (SaveFileItemReward()) {
    if (result == DollDataFiles::Load::Missing) Log::Info("=====>>>>>> File: ", path.string());
  } else if (result == DollDataFiles::Load::Missing) {
    Log::Error("You have no memory when create ", path.string(), " file");
  }
}

bool DataController::RecoverRewardsFromPlayerFile() {
  // A freshly built player file locks all the designer rewards, so it is no evidence of what was
  // unlocked.
  if (!playerLoadedFromFile_) return false;
  bool added = false;
  for (int i = 0; i < CatalogueData::kListCount; ++i) {
    const auto& stillLocked = _currentData.CurrentRewardData.ListAt(i);
    auto& record = _rewardData.DefaultRewardData.ListAt(i);
    // A designer reward that the player's file no longer locks must have been unlocked. With
    // designer rewards A, B and C, B still locked and A in the record, only C is added.
    for (const auto& item : _defaultData.DefaultRewardData.ListAt(i)) {
      if (ContainsName(stillLocked, item.ItemName) || ContainsName(record, item.ItemName)) continue;
      record.push_back(item);
      added = true;
    }
  }
  if (added) Log::Warning("Recovered reward unlocks from the player's file");
  return added;
}

void DataController::MergeData() {
  if (!isRefreshData) return;
  // Cleared at once so that one request leads to one merge. The flag is set by a reset, a damaged
  // file or a load from the previous copy; a normal load needs no merge.
  isRefreshData = false;
  // The file may not exist when its save failed; the merge is made on what is in memory.
  for (int i = 0; i < CatalogueData::kListCount; ++i) {
    auto& list = _currentData.CurrentRewardData.ListAt(i);
    auto kept = RemoveMatchingItems(list, _rewardData.DefaultRewardData.ListAt(i));
    // RemoveMatchingItems can only shorten the list, so an equal size means nothing changed and no
    // save is owed for it.
    if (kept.size() != list.size()) {
      list = std::move(kept);
      playerUnsaved_ = true;
    }
  }
}

bool DataController::CoverStoredIndices() {
  auto& dolls = _currentData.ListCurrentDollData;
  auto& poses = _currentData.ListCurrentPoseData;
  const int highest = std::max(UserData::CurrentDollIndex(), UserData::DollCompletedCount());
  // An index needs one entry more than its value: current doll 3 and 5 completed give highest 5,
  // so 6 dolls. The clamp turns a negative result into 0 and stops a huge stored number from
  // filling memory.
  const size_t wanted = static_cast<size_t>(std::clamp(highest + 1, 0, kMaxPaddedDolls));
  bool changed = false;
  while (dolls.size() < wanted) {
    dolls.push_back(RandomDoll());
    changed = true;
  }
  // Every doll has its pose entry, or a pose bought with an ad would be dropped.
  while (poses.size() < dolls.size()) {
    poses.push_back(PoseData{});
    changed = true;
  }
  return changed;
}

void DataController::RebuildPreferences() {
  // A completed doll was saved with its outfit and made room for the next one; the highest such
  // doll is the last one completed.
  const auto& dolls = _currentData.ListCurrentDollData;
  const int designerCount = static_cast<int>(_defaultData.ListDefaultDollData.size());
  const int count = static_cast<int>(std::min<size_t>(dolls.size(), kMaxPaddedDolls));
  // Dolls beyond the designers' count were appended during play, so the last one is taken as the
  // doll in progress. With 4 designer dolls and 6 in the list, completed starts at 5.
  int completed = count > designerCount ? count - 1 : 0;
  for (int i = 0; i < count; ++i) {
    const CurrentDollData& doll = dolls[static_cast<size_t>(i)];
    // An outfit that differs from its designer doll's skin was saved by the player, so the next
    // doll is the current one: a changed doll 2 gives completed 3.
    if (doll.CurrentItemOnBody != GetDefaultSkin(doll.DefaultDollId)) completed = std::max(completed, i + 1);
  }
  // completed also becomes the current doll index, so it must point into the list. With 4 dolls
  // and doll 3 changed, 4 is cut to 3; an empty list gives 0.
  completed = std::clamp(completed, 0, std::max(count - 1, 0));
  UserData::SetDollCompletedCount(completed);
  UserData::SetCurrentDollIndex(completed);
  UserData::SetDollStartCount(completed - 1);
  UserData::SetCurrentProgress(Configs::PROGRESS_TYPE::EYES);
  if (completed > 0) {
    // Past the first doll: the first-run flow is over.
    UserData::SetIsSkipHome(false);
    UserData::SetIsFirstInHome(false);
    UserData::SetIsPlayFirstLevel(true);
    UserData::SetIsStartShowInterAds(true);
    UserData::SetFinishStepDoll00(4);
  }
  // New photos must not overwrite the ones already taken.
  int photos = 0;
  std::error_code ec;
  const fs::path album = engine::DataPaths::Under(files_->Folder(), "/CaptureImage");
  // The error code forms do not throw; a missing or unreadable album just ends the loop with the
  // photos found so far.
  for (fs::directory_iterator it(album, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string prefix = "PomellePhoto_", suffix = ".jpg";
    // The length test comes first: it demands at least one character between prefix and suffix and
    // keeps the subtractions on the unsigned sizes from wrapping around.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
      continue;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Up to six digits and nothing else, so std::stoi can neither throw nor overflow.
    // PomellePhoto_12.jpg gives 13, the first number after it.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    photos = std::max(photos, std::stoi(digits) + 1);
  }
  UserData::SetPhotoCount(std::min(photos, UserData::kMaxPhotos));
  Log::Warning("Rebuilt the preferences from the player's files: ", completed, " doll(s) completed, ", photos,
               " photo(s)");
}

CurrentDollData DataController::RandomDoll() const {
  const auto& dolls = _defaultData.ListDefaultDollData;
  if (dolls.empty()) return CurrentDollData{kFallbackSkin, 0};
  const int r = engine::Random::Range(0, static_cast<int>(dolls.size()));
  // The drawn index is stored with the skin, so the doll can later be compared with the designer
  // doll it came from.
  return CurrentDollData{dolls[static_cast<size_t>(r)].DefaultSkin, r};
}

void DataController::RetryUnsaved() {
  // Before StartUp there is nowhere to write. The two flags are handled apart, so a failing
  // player's file does not hold back the reward record.
  if (!files_) return;
  if (playerUnsaved_) SaveDataToFile();
  if (rewardUnsaved_) SaveFileItemReward();
}

engine::Vec2 DataController::GetCanvasSize() const {
  if (_canvasRecTransform) return _canvasRecTransform->CanvasSize();
  return LayoutDefaults::kCanvasSize;
}

void DataController::ResetPlayData() {
  if (!files_) return;
  std::error_code ec;
  const fs::path file = files_->PlayerFile();
  // The previous copy counts too, since a load could fall back to it. With neither present the
  // refresh flag stays false and the launch is treated as a first one.
  if (fs::exists(file, ec) || fs::exists(file.string() + ".prev", ec)) {
    Log::Info("XOA DATA");
    isRefreshData = true;
    files_->DeletePlayer();
  }
}

void DataController::SaveDollData(const CurrentDollData& data, int dollIndex) {
  if (dollIndex < 0 || dollIndex >= kMaxPaddedDolls) {
    Log::Warning("SaveDollData: no doll ", dollIndex);
    return;
  }
  // A stored index can run past the list; the doll is saved in its place, not dropped.
  auto& dolls = _currentData.ListCurrentDollData;
  while (dolls.size() <= static_cast<size_t>(dollIndex)) dolls.push_back(RandomDoll());
  while (_currentData.ListCurrentPoseData.size() < dolls.size()) _currentData.ListCurrentPoseData.push_back(PoseData{});
  // With 4 dolls and dollIndex 6, the loops above add entries 4, 5 and 6, and this replaces the
  // random doll at 6; 4 and 5 stay random.
  dolls[static_cast<size_t>(dollIndex)] = data;
  SaveDataToFile();
}

void DataController::CreateRandomDoll() {
  // Both lists grow together because a doll and its pose unlocks share one index.
  _currentData.ListCurrentPoseData.push_back(PoseData{});
  _currentData.ListCurrentDollData.push_back(RandomDoll());
  SaveDataToFile();
}

CurrentDollData DataController::FakeData(int dollIndex) const {
  const auto& dolls = _currentData.ListCurrentDollData;
  // An index with no doll gives the fallback outfit on designer doll 0 instead of failing. The
  // result is a copy, so a change to it reaches the data only through SaveDollData.
  if (dollIndex < 0 || static_cast<size_t>(dollIndex) >= dolls.size()) return CurrentDollData{kFallbackSkin, 0};
  return dolls[static_cast<size_t>(dollIndex)];
}

std::string DataController::GetDefaultSkin(int defaultDollId) const {
  const auto& dolls = _defaultData.ListDefaultDollData;
  // An unknown id gives an empty string, which callers pass on as a skin code.
  if (defaultDollId < 0 || static_cast<size_t>(defaultDollId) >= dolls.size()) return {};
  return dolls[static_cast<size_t>(defaultDollId)].DefaultSkin;
}

CatalogueData DataController::GetDefaultCatalogueData(int defaultDollId) const {
  const auto& dolls = _defaultData.ListDefaultDollData;
  if (defaultDollId < 0 || static_cast<size_t>(defaultDollId) >= dolls.size()) return {};
  return dolls[static_cast<size_t>(defaultDollId)].DefaultCatalogueData;
}

std::string DataController::GetDefaultBottom() const {
  // The current doll's index leads to the player's doll, its DefaultDollId to the designer doll,
  // and that doll's skin code holds the bottom; what the player wears now plays no part.
  const std::string skin = GetDefaultSkin(FakeData(UserData::CurrentDollIndex()).DefaultDollId);
  return SkinCode::SlotValue(skin, static_cast<int>(ITEM_TYPE::BOTTOM));
}

int DataController::CheckMaxProgressHasChangeItem() const {
  const std::string defaults = GetDefaultSkin(FakeData(UserData::CurrentDollIndex()).DefaultDollId);
  return SkinCode::LastChangedStep(UserData::CurrentDollSkinData(), defaults);
}

bool DataController::SaveDataToFile() {
  if (!files_) return false;
  // The flag always mirrors the last attempt: a success clears earlier failures too, since the
  // whole of _currentData is written each time.
  playerUnsaved_ = !files_->SavePlayer(_currentData);
  return !playerUnsaved_;
}

std::vector<std::string> DataController::ConvertStringToListSkinData(const std::string& stringData) {
  return SkinCode::Decode(stringData);
}

std::string DataController::ConvertListToStringSkinData(const std::vector<std::string>& dollData) {
  return SkinCode::Encode(dollData);
}

std::string DataController::GetSkinLink(ITEM_TYPE itemType, const std::string& skinName) {
  return SkinCode::SkinLink(itemType, skinName);
}

std::string DataController::GetCurrentSkinName(PROGRESS_TYPE progressType) {
  return SkinCode::CurrentItemName(UserData::CurrentDollSkinData(), progressType);
}

Configs::PROGRESS_TYPE DataController::ConvertItemNameToProgressType(const std::string& name) {
  return SkinCode::ItemNameToStep(name);
}

std::vector<ItemData> DataController::ConvertProgressToData(const CatalogueData& baseData, PROGRESS_TYPE progress) {
  // Returns a copy, so edits do not reach baseData. Steps outside the 12 lists, such as the
  // background, get the earring list from ListAt.
  return baseData.ForStep(progress);
}

const std::vector<std::string>& DataController::PreviewNames(ITEM_TYPE type) {
  int i = static_cast<int>(type);
  // Types out of range share the last slot. kSlotCount must not exceed the 14 entries of
  // previewNames_.
  if (i < 0 || i >= SkinCode::kSlotCount) i = SkinCode::kSlotCount - 1;
  auto& names = previewNames_[static_cast<size_t>(i)];
  // The optional tells "not read yet" from "read and empty", so a folder without pictures is
  // listed once and not on each call.
  if (!names) names = engine::Resources::ListNames(SkinCode::PreviewFolder(static_cast<ITEM_TYPE>(i)));
  return *names;
}

std::shared_ptr<engine::Sprite> DataController::ConvertNameToSprite(const std::string& name, ITEM_TYPE catalogueType) {
  const auto& names = PreviewNames(catalogueType);
  // Checked against the cached names first, so an item without a preview costs no load attempt.
  if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
  return engine::Resources::LoadSprite(SkinCode::PreviewFolder(catalogueType) + "/" + name);
}

std::shared_ptr<engine::Sprite> DataController::EmojiIcon(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _listEmojiIcon.size()) return nullptr;
  return engine::Resources::LoadSprite(_listEmojiIcon[static_cast<size_t>(index)]);
}

bool DataController::IsReward(PROGRESS_TYPE progressType, const std::string& itemName) const {
  // True means still locked: the list holds what the player has yet to earn, and an unlock removes
  // the name.
  return ContainsName(_currentData.CurrentRewardData.ForStep(progressType), itemName);
}

void DataController::UnlockRewardItem(PROGRESS_TYPE progressType, const std::string& itemName, ITEM_TYPE item_type) {
  // The unlock is kept in two places: added to the record and removed from the player's locks. If
  // the player's file falls back to an older copy, MergeData repeats the removal from the record;
  // if the record is lost, the player's file restores it.
  _rewardData.DefaultRewardData.ForStep(progressType).push_back(ItemData{item_type, itemName});
  RemoveFirst(_currentData.CurrentRewardData.ForStep(progressType), itemName);
  SaveDataToFile();
  SaveFileItemReward();
}

bool DataController::SaveFileItemReward() {
  if (!files_) return false;
  rewardUnsaved_ = !files_->SaveReward(_rewardData);
  return !rewardUnsaved_;
}

bool DataController::IsDailyReward(PROGRESS_TYPE progressType, const std::string& itemName) const {
  return ContainsName(_currentData.CurrentDailyRewardData.ForStep(progressType), itemName);
}

void DataController::UnlockDailyRewardItem(PROGRESS_TYPE progressType, const std::string& itemName) {
  Log::Info("Unlock daily reward: ", ProgressName(progressType), " === ", itemName);
  // A daily unlock is kept in the player's file alone; the reward record and the merge deal only
  // with CurrentRewardData.
  RemoveFirst(_currentData.CurrentDailyRewardData.ForStep(progressType), itemName);
  SaveDataToFile();
}

bool DataController::IsUnlockPose(POSE_INDEX poseIndex) const {
  const int i = UserData::CurrentDollIndex();
  const auto& poses = _currentData.ListCurrentPoseData;
  // A doll without a pose entry reads as locked. Only the value 1 means unlocked, and any pose
  // other than POSE_1 is looked up as the second one.
  if (i < 0 || static_cast<size_t>(i) >= poses.size()) return false;
  const PoseData& pose = poses[static_cast<size_t>(i)];
  return (poseIndex == POSE_INDEX::POSE_1 ? pose.Pose1Data : pose.Pose2Data) == 1;
}

void DataController::UnlockPose(POSE_INDEX poseIndex) {
  const int i = UserData::CurrentDollIndex();
  auto& poses = _currentData.ListCurrentPoseData;
  // Without an entry for the current doll nothing is unlocked or saved; CoverStoredIndices and
  // SaveDollData add entries so that each doll in the list has one.
  if (i < 0 || static_cast<size_t>(i) >= poses.size()) return;
  PoseData& pose = poses[static_cast<size_t>(i)];
  (poseIndex == POSE_INDEX::POSE_1 ? pose.Pose1Data : pose.Pose2Data) = 1;
  SaveDataToFile();
}
