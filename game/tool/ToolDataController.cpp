/*
 * Loads the default data and preview pictures for the authoring tool, answers questions about its
 * categories, and writes the data back. Awake fills the preview lists, settles the file path and
 * reads the file; a failed read leaves empty data and blocks writing. The Save methods change the
 * data in memory first and then call WriteFile, which writes everything, so an edit stays in
 * memory even if the write does not succeed. Category numbers are turned into item types, dressing
 * steps and list indexes by the three static mapping functions, which the other methods share.
 */
#include "game/tool/ToolDataController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/AtomicFile.h"
#include "game/data/DataJson.h"
#include "game/data/SkinCode.h"
#include "game/tool/ToolManager.h"

POMELLE_REGISTER_COMPONENT(ToolDataController)

namespace {

std::filesystem::path& DataFileSetting() {
  // A function-local static is created on first use, so the path can be set before any controller
  // exists. An empty path selects the file under the resources root.
  static std::filesystem::path file;
  return file;
}

}  // namespace

void ToolDataController::UseDataFile(const std::filesystem::path& file) { DataFileSetting() = file; }

std::filesystem::path ToolDataController::DataFileInUse() {
  if (!DataFileSetting().empty()) return DataFileSetting();
  return engine::Resources::Root() / "DefaultData" / "DefaultDollData.json";
}

void ToolDataController::Configure(engine::TemplateReader& reader) {
  std::vector<std::string> icons;
  reader.Read("_listCatalogueSprite", icons);
  // Cleared first so that configuring again does not append a second set. Each path adds one
  // entry, which keeps positions equal to category numbers.
  _listCatalogueSprite.clear();
  for (const std::string& path : icons) _listCatalogueSprite.push_back(engine::Resources::LoadSprite(path));
}

void ToolDataController::Awake() {
  LoadPreviews();
  // A path assigned before Awake is kept. The path has to be settled before LoadData, which reads
  // from it.
  if (_defaultDataFile.empty()) _defaultDataFile = DataFileInUse();
  LoadData();
}

std::vector<ToolPicture>& ToolDataController::Previews(ITEM_TYPE type) {
  switch (type) {
    case ITEM_TYPE::SKIN:
      return _listSkinPreview;
    case ITEM_TYPE::HAIR:
      return _listHairPreview;
    case ITEM_TYPE::EYES:
      return _listEyesPreview;
    case ITEM_TYPE::DRESS:
      return _listDressPreview;
    case ITEM_TYPE::TOP:
      return _listTopPreview;
    case ITEM_TYPE::COAT:
      return _listCoatPreview;
    case ITEM_TYPE::BOTTOM:
      return _listBottomPreview;
    case ITEM_TYPE::SOCKS:
      return _listSocksPreview;
    case ITEM_TYPE::SHOES:
      return _listShoesPreview;
    case ITEM_TYPE::HEAD_ACCESSORY:
      return _listHeadAccessoryPreview;
    case ITEM_TYPE::ACCESSORY:
      return _listAccessoryPreview;
    case ITEM_TYPE::HAND:
      return _listHandPreview;
    case ITEM_TYPE::MOUTH:
      return _listMouthPreview;
    // Earrings and any value without a case of their own share this list, so a valid reference is
    // returned for every input.
    default:
      return _listEarringPreview;
  }
}

const std::vector<ToolPicture>& ToolDataController::PreviewsOf(ITEM_TYPE type) const {
  // The cast only reuses the switch above. Previews picks a member without changing it, and the
  // result is handed out as const again.
  return const_cast<ToolDataController*>(this)->Previews(type);
}

void ToolDataController::LoadPreviews() {
  for (int t = 0; t < SkinCode::kSlotCount; ++t) {
    const auto type = static_cast<ITEM_TYPE>(t);
    const std::string folder = SkinCode::PreviewFolder(type);
    auto& list = Previews(type);
    // Emptied before filling, so a second call replaces the pictures instead of doubling them.
    list.clear();
    // Pictures load lazily: listing a folder reads names and headers only.
    for (const std::string& name : engine::Resources::ListNames(folder)) {
      list.push_back({name, engine::Resources::LoadSprite(folder + "/" + name)});
    }
  }
}

bool ToolDataController::LoadData() {
  // Data, write permission and problem text are all reset, so a reload carries nothing over from
  // an earlier failed one.
  _defaultData = DefaultData{};
  writable_ = true;
  loadProblem_.clear();
  std::error_code ec;
  // A missing file is a normal start: writing stays allowed, and the first successful save creates
  // it.
  if (!std::filesystem::exists(_defaultDataFile, ec)) {
    engine::Log::Info("no default data at ", _defaultDataFile.string(), "; starting with empty data");
    return true;
  }
  std::string text, error;
  // Reading and parsing report through the same text. After a failed parse the data is replaced
  // with empty data, so half-read content is not edited.
  if (!engine::AtomicFile::Read(_defaultDataFile, text))
    error = "cannot be read";
  else if (!DataJson::ReadDefaultData(text, _defaultData, error))
    _defaultData = DefaultData{};
  // An empty error text is the sign of success for both steps above.
  if (error.empty()) return true;
  // Saving would replace the designers' file with whatever could be salvaged: edit in memory only.
  writable_ = false;
  loadProblem_ = _defaultDataFile.string() + ": " + error + "; nothing will be saved";
  engine::Log::Error("default data ", loadProblem_);
  return false;
}

std::string ToolDataController::ToText(const DefaultData& data) {
  return DataJson::Dump(DataJson::ToJson(data)) + "\n";
}

bool ToolDataController::WriteFile() {
  if (!writable_) {
    engine::Log::Warning("default data not saved: ", loadProblem_);
    return false;
  }
  auto result = engine::AtomicFile::Write(_defaultDataFile, ToText(_defaultData));
  // Counts only writes that succeeded; refused and failed ones leave the number alone.
  if (result.ok) ++writes_;
  return result.ok;
}

// ---- the category map ----------------------------------------------------------------------

Configs::ITEM_TYPE ToolDataController::ItemTypeOf(TOOL_PROGRESS progress) {
  switch (progress) {
    case TOOL_PROGRESS::SKIN:
      return ITEM_TYPE::SKIN;
    case TOOL_PROGRESS::EYES:
      return ITEM_TYPE::EYES;
    case TOOL_PROGRESS::MOUTH:
      return ITEM_TYPE::MOUTH;
    case TOOL_PROGRESS::HAIR:
      return ITEM_TYPE::HAIR;
    case TOOL_PROGRESS::DRESS_TOP:
      // This category also holds dresses. GetProgressData gives those their own type, so use its
      // result when the type of a single item matters.
      return ITEM_TYPE::TOP;
    case TOOL_PROGRESS::BOTTOM:
      return ITEM_TYPE::BOTTOM;
    case TOOL_PROGRESS::COAT:
      return ITEM_TYPE::COAT;
    case TOOL_PROGRESS::SOCKS:
      return ITEM_TYPE::SOCKS;
    case TOOL_PROGRESS::SHOES:
      return ITEM_TYPE::SHOES;
    case TOOL_PROGRESS::HAND:
      return ITEM_TYPE::HAND;
    case TOOL_PROGRESS::HEAD_ACCESSORY:
      return ITEM_TYPE::HEAD_ACCESSORY;
    case TOOL_PROGRESS::ACCESSORY:
      return ITEM_TYPE::ACCESSORY;
    default:
      return ITEM_TYPE::EARRING;
  }
}

Configs::PROGRESS_TYPE ToolDataController::ProgressTypeOf(TOOL_PROGRESS progress) {
  if (progress == TOOL_PROGRESS::SKIN) return PROGRESS_TYPE::BACK_GROUND;
  // Steps run one behind categories: category 1 gives step 0 and category 12 gives step 11.
  // Anything outside 1 to 12 answers EARRING.
  const int p = static_cast<int>(progress);
  return static_cast<PROGRESS_TYPE>(p >= 1 && p <= 12 ? p - 1 : static_cast<int>(PROGRESS_TYPE::EARRING));
}

int ToolDataController::ListIndexOf(TOOL_PROGRESS progress) {
  const int p = static_cast<int>(progress);
  // Skins belong to no catalogue list, hence -1, which callers must test before indexing.
  // Categories 1 to 12 give lists 0 to 11, and other values fall back to the last list.
  if (p == 0) return -1;
  return p >= 1 && p <= 12 ? p - 1 : CatalogueData::kListCount - 1;
}

std::vector<ToolPicture> ToolDataController::GetProgressSprites(TOOL_PROGRESS progress) const {
  const int p = static_cast<int>(progress);
  if (p < 0 || p >= kCategoryCount) return {};
  if (progress != TOOL_PROGRESS::DRESS_TOP) return PreviewsOf(ItemTypeOf(progress));
  // Tops come first and dresses after them. GetProgressData tells the two apart by position alone,
  // so this order must not change without changing it too.
  std::vector<ToolPicture> both = _listTopPreview;
  both.insert(both.end(), _listDressPreview.begin(), _listDressPreview.end());
  return both;
}

std::vector<ToolData> ToolDataController::GetProgressData(TOOL_PROGRESS progress) const {
  std::vector<ToolData> out;
  const int tops = static_cast<int>(_listTopPreview.size());
  const auto pictures = GetProgressSprites(progress);
  for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
    ToolData d;
    d._img = pictures[i];
    // With 3 tops and 2 dresses, pictures 0 to 2 become TOP and pictures 3 and 4 become DRESS. In
    // other categories all items share the category's type.
    d._itemType = progress == TOOL_PROGRESS::DRESS_TOP && i >= tops ? ITEM_TYPE::DRESS : ItemTypeOf(progress);
    d._progressType = ProgressTypeOf(progress);
    d._itemData.ItemName = pictures[i].name;
    d._itemData.ItemType = d._itemType;
    out.push_back(std::move(d));
  }
  return out;
}

// ---- saving --------------------------------------------------------------------------------

void ToolDataController::SaveDollData(const DefaultDollData& dollData, int dollIndex) {
  auto& dolls = _defaultData.ListDefaultDollData;
  // An index that names a doll replaces it; any other index appends. With 2 dolls, index 1
  // overwrites the second, while index 2, or even 7, adds a doll at position 2.
  if (!dolls.empty() && dollIndex >= 0 && dollIndex < static_cast<int>(dolls.size())) {
    dolls[dollIndex] = dollData;
    engine::Log::Info("Chua nghi ra");
  } else {
    dolls.push_back(dollData);
    // Poses pair with dolls by index, so a new doll needs its own row, or ToolDataCheck will
    // report it.
    _defaultData.ListDefaultPoseData.push_back(PoseData{0, 0});
    engine::Log::Info("Add luon ko can suy nghi");
  }
  WriteFile();
}

void ToolDataController::SaveRewardData(const CatalogueData& data) {
  _defaultData.DefaultRewardData = data;
  WriteFile();
}

void ToolDataController::SaveDailyRewardData(const CatalogueData& data) {
  _defaultData.DefaultDailyRewardData = data;
  WriteFile();
}

void ToolDataController::SaveDefaultSkinData(const std::string& code, int dollIndex) {
  // An empty code means there is no working outfit, and it must not wipe the stored one.
  if (code.empty()) return;
  auto& dolls = _defaultData.ListDefaultDollData;
  // Unlike SaveDollData, a bad index adds nothing here: a skin code alone does not make a doll.
  if (dollIndex < 0 || dollIndex >= static_cast<int>(dolls.size())) {
    engine::Log::Warning("default skin not saved: no doll ", dollIndex);
    return;
  }
  dolls[dollIndex].DefaultSkin = code;
  WriteFile();
}

void ToolDataController::SetVersionData(int version) {
  _defaultData.DataVersion = version;
  WriteFile();
}

// ---- names and codes -----------------------------------------------------------------------

std::string ToolDataController::CurrentSkinName(std::string_view code, TOOL_PROGRESS progress) {
  // ProgressTypeOf answers BACK_GROUND for this category, so the name is built directly from slot
  // 0: a value of 03 gives skin03.
  if (progress == TOOL_PROGRESS::SKIN) return "skin" + SkinCode::SlotValue(code, 0);
  return SkinCode::CurrentItemName(code, ProgressTypeOf(progress));
}

std::string ToolDataController::GetCurrentSkinName(TOOL_PROGRESS progress) const {
  ToolManager* screen = ToolManager::Instance();
  // Reads the outfit being edited on the screen, which may differ from the doll's saved one.
  // Without a screen the code is empty.
  return CurrentSkinName(screen ? screen->_currentDefaultSkinTemp : std::string(), progress);
}

std::string ToolDataController::GetSkinLink(ITEM_TYPE itemType, const std::string& skinName) {
  return SkinCode::SkinLink(itemType, skinName);
}

std::vector<std::string> ToolDataController::ConvertStringToListSkinData(std::string_view code) {
  return SkinCode::Decode(code);
}

std::string ToolDataController::ConvertListToStringSkinData(const std::vector<std::string>& links) {
  return SkinCode::Encode(links);
}
