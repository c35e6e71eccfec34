#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Configs.h"
#include "game/core/Singleton.h"
#include "game/data/DefaultData.h"
#include "game/tool/ToolData.h"

namespace engine {
class Sprite;
}

// The authoring tool's data side: the designers' default data being edited, the preview pictures
// of every item folder, and the file they are written back to, whole, after every change.
//
// The file is the one the game ships (its resources' "DefaultData/DefaultDollData.json") unless
// the program names another. A file that is missing starts empty data; a file that cannot be read
// is never written over: the tool then edits in memory only and says why.
//
// Template properties: "_listCatalogueSprite" (picture paths, one per TOOL_PROGRESS value).
class ToolDataController : public Singleton<ToolDataController> {
 public:
  using ITEM_TYPE = Configs::ITEM_TYPE;
  using PROGRESS_TYPE = Configs::PROGRESS_TYPE;
  using TOOL_PROGRESS = Configs::TOOL_PROGRESS;

  static constexpr int kCategoryCount = 13;

  std::vector<std::shared_ptr<engine::Sprite>> _listCatalogueSprite;
  std::vector<ToolPicture> _listSkinPreview, _listHairPreview, _listEyesPreview, _listDressPreview, _listTopPreview,
      _listCoatPreview, _listBottomPreview, _listSocksPreview, _listShoesPreview, _listHeadAccessoryPreview,
      _listAccessoryPreview, _listHandPreview, _listMouthPreview, _listEarringPreview;
  std::filesystem::path _defaultDataFile;  // the file edited
  DefaultData _defaultData;

  // The file the next controller edits (set by the program before the screen loads); empty: the
  // shipped file under the resources root.
  static void UseDataFile(const std::filesystem::path& file);
  static std::filesystem::path DataFileInUse();

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void LoadPreviews();
  // Reads `_defaultDataFile` into `_defaultData`. False when the file exists but is damaged.
  bool LoadData();
  bool IsWritable() const { return writable_; }
  const std::string& LoadProblem() const { return loadProblem_; }

  std::vector<ToolData> GetProgressData(TOOL_PROGRESS progress) const;
  std::vector<ToolPicture> GetProgressSprites(TOOL_PROGRESS progress) const;
  const std::vector<ToolPicture>& PreviewsOf(ITEM_TYPE type) const;

  void SaveDollData(const DefaultDollData& dollData, int dollIndex);
  void SaveRewardData(const CatalogueData& data);
  void SaveDailyRewardData(const CatalogueData& data);
  void SaveDefaultSkinData(const std::string& defaultSkinData, int dollIndex);
  void SetVersionData(int version);
  // The whole default data as text, and the write of it. False (logged, data kept) on failure.
  static std::string ToText(const DefaultData& data);
  bool WriteFile();
  int WritesDone() const { return writes_; }

  // The item the working default skin of the screen holds in a category.
  std::string GetCurrentSkinName(TOOL_PROGRESS progress) const;
  static std::string CurrentSkinName(std::string_view skinCode, TOOL_PROGRESS progress);
  static std::string GetSkinLink(ITEM_TYPE itemType, const std::string& skinName);
  static std::vector<std::string> ConvertStringToListSkinData(std::string_view code);
  static std::string ConvertListToStringSkinData(const std::vector<std::string>& links);

  // The category map: the item type and dressing step of a category's items. DRESS_TOP mixes
  // tops and dresses and answers TOP; SKIN answers BACK_GROUND as its step.
  static ITEM_TYPE ItemTypeOf(TOOL_PROGRESS progress);
  static PROGRESS_TYPE ProgressTypeOf(TOOL_PROGRESS progress);
  // The catalogue list of a category: its index in CatalogueData, or -1 for SKIN.
  static int ListIndexOf(TOOL_PROGRESS progress);

 private:
  std::vector<ToolPicture>& Previews(ITEM_TYPE type);
  bool writable_ = true;
  std::string loadProblem_;
  int writes_ = 0;
};
