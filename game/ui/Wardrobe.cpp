/*
 * Lists the catalogue with the lock state of its items. SetUpWardrobe builds the categories from
 * the data store, makes a chip for each and opens the first; ShowCategory, called from there or by
 * a chip, marks the chosen chip and rebuilds the tiles from `categories_`. A chip's place among
 * its siblings stands for its category index, so the two orders must agree.
 */
#include "game/ui/Wardrobe.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"
#include "game/data/DataController.h"
#include "game/gameplay/FindManager.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Wardrobe)

namespace {

// Compares names only, the same key Build uses to drop duplicates.
bool Holds(const std::vector<ItemData>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const ItemData& i) { return i.ItemName == name; });
}

}  // namespace

int Wardrobe::Category::Owned() const {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.lock == Lock::Owned; }));
}

void Wardrobe::Configure(TemplateReader& reader) {
  Popup::Configure(reader);
  reader.Read("_category_Pref", _category_Pref);
  reader.Read("_item_Pref", _item_Pref);
  reader.Bind("_categoriesContent", _categoriesContent);
  reader.Bind("_itemsContent", _itemsContent);
  reader.Bind("_closeButton", _closeButton);
  reader.Read("categoryNames", categoryNames);
  reader.Read("fromAdText", fromAdText);
  reader.Read("fromDailyText", fromDailyText);
}

void Wardrobe::Awake() {
  Popup::Awake();
  // The click handler holds a Ref and checks it, so a click that arrives after the popup is gone
  // does nothing.
  Ref<Wardrobe> self(this);
  if (_closeButton)
    _closeButton->onClick.Add([self] {
      if (self) self->OnClickClose();
    });
}

std::vector<Wardrobe::Category> Wardrobe::Build(const DefaultData& defaults, const CurrentData& player) {
  // One category per catalogue list, even if it stays empty, so the index in this vector equals
  // the step.
  std::vector<Category> out(CatalogueData::kListCount);
  for (int step = 0; step < CatalogueData::kListCount; ++step) {
    Category& category = out[static_cast<size_t>(step)];
    category.step = step;
    for (const DefaultDollData& doll : defaults.ListDefaultDollData) {
      for (const ItemData& item : doll.DefaultCatalogueData.ListAt(step)) {
        // Several dolls may list the same item. The first one met is kept and later ones are
        // skipped, which keeps the counts to one per name; the check covers this step only.
        const bool listed = std::any_of(category.entries.begin(), category.entries.end(),
                                        [&](const Entry& e) { return e.item.ItemName == item.ItemName; });
        if (listed) continue;
        Entry entry{item, Lock::Owned};
        // The ad list is asked first, so a name in both lists becomes RewardedAd. A name in
        // neither stays Owned.
        if (Holds(player.CurrentRewardData.ListAt(step), item.ItemName))
          entry.lock = Lock::RewardedAd;
        else if (Holds(player.CurrentDailyRewardData.ListAt(step), item.ItemName))
          entry.lock = Lock::DailyReward;
        category.entries.push_back(entry);
      }
    }
  }
  return out;
}

std::string Wardrobe::CountText(const Category& category) const {
  const size_t at = static_cast<size_t>(category.step);
  // A step without a supplied name shows its number counted from 1: step 2 with 5 of 8 items owned
  // reads "3 5/8".
  const std::string name = at < categoryNames.size() ? categoryNames[at] : std::to_string(category.step + 1);
  return name + " " + std::to_string(category.Owned()) + "/" + std::to_string(category.entries.size());
}

void Wardrobe::SetUpWardrobe() {
  DataController* data = FindManager<DataController>();
  // Without a data store the list is empty, so no chips are made and ShowCategory returns at once.
  categories_ = data ? Build(data->GetDefaultData(), data->_currentData) : std::vector<Category>{};
  if (_categoriesContent) Utils::ClearItems(_categoriesContent.Get());
  for (size_t i = 0; i < categories_.size() && _category_Pref; ++i) {
    Node* chip = Instantiate(*_category_Pref, _categoriesContent.Get(), false);
    if (!chip) continue;
    if (Node* label = chip->Find("Label"))
      if (auto* text = label->GetComponent<Text>()) text->text = CountText(categories_[i]);
    Ref<Wardrobe> self(this);
    // The handler keeps the index by value, since the loop variable is gone by the time of a
    // click.
    const int index = static_cast<int>(i);
    if (auto* button = chip->GetComponent<Button>())
      button->onClick.Add([self, index] {
        if (!self) return;
        PlayButtonSound();
        self->ShowCategory(index);
      });
  }
  ShowCategory(0);
}

void Wardrobe::ShowCategory(int index) {
  if (categories_.empty()) return;
  // Out-of-range requests go to the nearest category: with 6 of them, -1 opens 0 and 9 opens 5.
  // The empty list was ruled out above, as the upper bound would then be -1.
  current_ = std::clamp(index, 0, static_cast<int>(categories_.size()) - 1);
  if (_categoriesContent) {
    for (size_t i = 0; i < _categoriesContent->ChildCount(); ++i) {
      if (Node* on = _categoriesContent->Children()[i]->Find("Selected"))
        on->SetActive(static_cast<int>(i) == current_);
    }
  }
  if (!_itemsContent) return;
  Utils::ClearItems(_itemsContent.Get());
  DataController* data = FindManager<DataController>();
  for (const Entry& e : categories_[static_cast<size_t>(current_)].entries) {
    Node* tile = _item_Pref ? Instantiate(*_item_Pref, _itemsContent.Get(), false) : nullptr;
    if (!tile) continue;
    if (Node* img = tile->Find("Img")) {
      if (auto* image = img->GetComponent<Image>()) {
        if (data) image->sprite = data->ConvertNameToSprite(e.item.ItemName, e.item.ItemType);
        // Tiles are made anew on each call, so only locked ones need their opacity set.
        if (e.lock != Lock::Owned) image->color.a = 0.45f;
      }
    }
    if (Node* lock = tile->Find("Lock")) lock->SetActive(e.lock != Lock::Owned);
    if (Node* how = tile->Find("How")) {
      // An owned item is given the daily text below too, but it stays unseen because its parent is
      // inactive.
      how->SetActive(e.lock != Lock::Owned);
      if (Node* label = how->Find("Label"))
        if (auto* text = label->GetComponent<Text>())
          text->text = e.lock == Lock::RewardedAd ? fromAdText : fromDailyText;
    }
  }
}

void Wardrobe::OnClickClose() {
  PlayButtonSound();
  OnClickHide(nullptr);
}
