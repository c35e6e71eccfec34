/*
 * Puts one line of text above the ad banner, holds it for _showTime, then fades it out. Awake
 * records the resting place, which ShowCaption offsets each time. The tween's end switches the
 * node off, after which Shown returns an empty string.
 */
#include "game/ui/Caption.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/LayoutDefaults.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Caption)

void Caption::Configure(TemplateReader& reader) {
  reader.Bind("_text", _text);
  reader.Bind("_canvasGroup", _canvasGroup);
  reader.Read("_showTime", _showTime);
}

void Caption::Awake() { place_ = node().AnchoredPosition(); }

const std::string& Caption::Shown() const {
  static const std::string none;
  return _text && node().ActiveSelf() ? _text->text : none;
}

void Caption::ShowCaption(const std::string& text) {
  if (_text) _text->text = text;
  // Above the banner, like every bottom element.
  float banner = LayoutDefaults::BannerOffset(AppOpenAdManager::Instance());
  // Counted from place_, not the current position, so repeated captions do not creep upwards.
  node().SetAnchoredPosition({place_.x, place_.y + banner});
  node().SetActive(true);
  // Otherwise the last caption's fade would go on dimming the new one and hide it early.
  fade_.Kill();
  if (!_canvasGroup) return;
  _canvasGroup->alpha = 1;
  Ref<Node> self = GetNode();
  fade_ = Tween::Fade(_canvasGroup.Get(), 0, kFadeTime).SetDelay(_showTime).SetRealtime().OnComplete([self] {
    if (self) self->SetActive(false);
  });
}
