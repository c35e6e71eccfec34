#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine
class Rate;

// One star of the rating popup; a tap chooses its number of stars.
class RateStar : public engine::Component {
 public:
  // Entry 0 the empty star, entry 1 the filled one.
  std::vector<std::shared_ptr<engine::Sprite>> _listStarSprite;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpRateStar(int index, Rate* popup);
  void ChangeState(int currentStarNumber);
  void OnClickStar();

  int Index() const { return _index; }
  bool IsFilled() const;

 private:
  engine::Ref<Rate> _rate;
  int _index = 0;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Button> _button;
};
