#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GridLayoutGroup;
class Image;
class Node;
class Sprite;
class Template;
class Text;
}  // namespace engine
class Battle;
class Capture;
class DollController;
class NextPrevStepBtn;
class PrinceDrama;
class Progress;
class ScrollRectController;
class SettingsPanel;
class StepCompleted;

// The root of the dress-up screen template: the designer's references, bound by path inside the
// template, which GameController takes over, and the screen's own buttons.
class GamePlayScreen : public engine::Component {
 public:
  engine::Ref<StepCompleted> _stepCompleted;
  engine::Ref<engine::Node> _itemsContent;
  engine::Ref<engine::Node> _bgContent;
  std::shared_ptr<engine::Template> _item_Pref;
  engine::Ref<engine::Node> _itemsFrame;
  engine::Ref<DollController> _doll;
  engine::Ref<Progress> _progress;
  std::vector<std::shared_ptr<engine::Sprite>> _listBGSprites;
  std::vector<std::shared_ptr<engine::Sprite>> _listBgPreviewSprites;
  std::shared_ptr<engine::Template> _bgItem_Pref;
  engine::Ref<engine::Image> _bg;
  engine::Ref<ScrollRectController> _itemFrameScroll;
  engine::Ref<engine::Node> _dollHolder;
  engine::Ref<NextPrevStepBtn> _nextBtn, _prevBtn;
  engine::Ref<Capture> _capture;
  engine::Ref<Battle> _battle;
  engine::Ref<engine::GridLayoutGroup> _itemContentLayout;
  engine::Ref<SettingsPanel> _settingsPanel;
  engine::Ref<engine::Node> _stage;
  std::vector<engine::Ref<engine::Node>> _listHideForPrince;
  engine::Ref<PrinceDrama> _princeDrama;
  engine::Ref<engine::Node> _effBG;
  engine::Ref<engine::Text> _beforeAfterText;
  std::vector<engine::Ref<engine::Node>> _listMoveY;
  engine::Ref<engine::Node> _bannerFrame;
  engine::Ref<engine::Button> _settingButton, _homeButton, _dollButton;

  // "_listBGSprites" and "_listBgPreviewSprites" name picture folders; their pictures in name
  // order are the backgrounds by index.
  void Configure(engine::TemplateReader& reader) override;
};
