#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Node;
class Sprite;
class Template;
class Text;
}  // namespace engine
class DailyReward;

// One day tile of the daily reward: its label, its icon, the pictures of its gifts, a tick once
// claimed and a cover while it cannot be claimed. Each gift picture is named after its item.
class DailyRewardItem : public engine::Component {
 public:
  engine::Ref<engine::Node> _tick;
  engine::Ref<engine::Text> _dayText;
  engine::Ref<engine::Node> _mask;
  engine::Ref<engine::Image> _icon;
  int _day = 0;
  std::vector<std::shared_ptr<engine::Sprite>> _listGift;

  static constexpr int kIconBox = 110;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetInfoDailyRewardItem(DailyReward* popup, std::shared_ptr<engine::Sprite> img);
  const std::vector<std::shared_ptr<engine::Sprite>>& GetListGift() const { return _listGift; }

  static std::string GiftName(const engine::Sprite& gift);
  bool IsTicked() const;
  bool IsCovered() const;

 private:
  void ShowGifts();

  std::string dayLabel_;  // "{n}" stands for the day, 1 to 7

  engine::Ref<DailyReward> _dailyReward;
  engine::Ref<engine::Node> giftHolder_;
  std::shared_ptr<engine::Template> giftTemplate_;
};
