#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

// One catalogue tile of the item panel: the item's picture, a border while the doll wears it, an
// ad badge while it needs a rewarded ad and a lock badge while the daily reward holds it.
class Item : public engine::Component {
 public:
  engine::Ref<engine::Node> _border;
  engine::Ref<engine::Node> _adsIcon;
  engine::Ref<engine::Node> _lockIcon;
  engine::Ref<engine::Image> _img;

  static constexpr int kPictureBox = 100;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetInfoItem(std::shared_ptr<engine::Sprite> img, Configs::ITEM_TYPE catalogueType,
                   Configs::PROGRESS_TYPE progress, bool isReward, bool isDailyReward);
  void SetCurrentSign(const std::string& currentItemName);
  // The picture's name, which is the item's name.
  std::string GetItemName() const;
  void OnClickItem();

  Configs::ITEM_TYPE CatalogueType() const { return _catalogueType; }
  Configs::PROGRESS_TYPE ProgressType() const { return _progress; }
  bool IsReward() const { return _isReward; }
  bool IsDailyReward() const { return _isDailyReward; }
  bool IsMarked() const;

 private:
  Configs::ITEM_TYPE _catalogueType = Configs::ITEM_TYPE::SKIN;
  Configs::PROGRESS_TYPE _progress = Configs::PROGRESS_TYPE::EYES;
  bool _isReward = false;
  bool _isDailyReward = false;
  std::string noAdsText_, dailyRewardText_;  // the toasts of a tap that unlocks nothing
};
