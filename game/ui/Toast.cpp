/*
 * Plays one message from pop to removal with tweens that run side by side: a pop that settles back
 * to normal size, a delayed fade and a rise whose end destroys the node. Awake has to find the
 * canvas group first, or ShowToast leaves out the fade.
 */
#include "game/ui/Toast.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Toast)

void Toast::Configure(TemplateReader& reader) {
  reader.Bind("_text", _text);
  reader.Read("_duration", _duration);
}

void Toast::Awake() { _canvasGroup = GetComponent<CanvasGroup>(); }

void Toast::ShowToast(const std::string& mess, float height, float time) {
  if (_text) _text->text = mess;
  node().SetLocalScale({1, 1, 1});
  _duration = time;
  // With a time of 2 the fade runs from 1 s to 1.5 s, inside the 2 s rise. A time under 1 gives 0
  // instead of a negative delay.
  float settle = std::max(0.0f, time - 1);
  if (_canvasGroup) Tween::Fade(_canvasGroup.Get(), 0, kFadeTime).SetDelay(settle).SetRealtime();
  LayoutRebuilder::ForceRebuildLayoutImmediate(GetNode());
  Ref<Node> self = GetNode();
  Tween::Scale(GetNode(), kPopScale, kPopTime).SetEase(Ease::OutSine).SetRealtime().OnComplete([self, settle] {
    if (self) Tween::Scale(self.Get(), 1.0f, settle).SetEase(Ease::InOutSine).SetRealtime();
  });
  Tween::LocalMoveY(GetNode(), height, _duration).SetRelative().SetEase(Ease::OutSine).SetRealtime().OnComplete([self] {
    if (!self) return;
    Tween::Kill(self.Get());
    Destroy(self.Get());
  });
}
