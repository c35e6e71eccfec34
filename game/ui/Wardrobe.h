#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/ItemData.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Image;
class Node;
class Template;
class Text;
}  // namespace engine
struct CurrentData;
struct DefaultData;

// The wardrobe popup from the home screen: every catalogue item of every designer doll, by
// category, owned or not, with a count per category ("Hair 9/14") and, for a locked item, how it
// is had. Built from the data store's catalogue and unlock lists each time it opens.
class Wardrobe : public Popup {
 public:
  enum class Lock { Owned, RewardedAd, DailyReward };
  struct Entry {
    ItemData item;
    Lock lock = Lock::Owned;
  };
  struct Category {
    int step = 0;  // the dressing step, which is also the catalogue list
    std::vector<Entry> entries;
    int Owned() const;
  };

  std::shared_ptr<engine::Template> _category_Pref, _item_Pref;
  engine::Ref<engine::Node> _categoriesContent, _itemsContent;
  engine::Ref<engine::Button> _closeButton;
  // Player texts (template data): one name per dressing step, and the two ways a locked item is had.
  std::vector<std::string> categoryNames;
  std::string fromAdText, fromDailyText;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void SetUpPopup() override { SetUpWardrobe(); }

  void SetUpWardrobe();
  void ShowCategory(int index);
  void OnClickClose();

  // Every item of the designers' catalogues once, by dressing step, in the order the designers
  // listed them; the player's lists say which are still locked.
  static std::vector<Category> Build(const DefaultData& defaults, const CurrentData& player);
  // "Hair 9/14".
  std::string CountText(const Category& category) const;

  const std::vector<Category>& Categories() const { return categories_; }
  int CurrentCategory() const { return current_; }

 private:
  std::vector<Category> categories_;
  int current_ = 0;
};
