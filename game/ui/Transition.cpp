#include "game/ui/Transition.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Transition)

void Transition::Configure(TemplateReader& reader) {
  reader.Bind("_slider", _slider);
  reader.Read("_setUpPos", _setUpPos);
  reader.Bind("_image", _image);
}

void Transition::Awake() {
  KeyScope::held = [self = Ref<Transition>(this)] { return self && self->Covering(); };
}

bool Transition::Covering() const { return _slider && _slider->ActiveSelf(); }

// The fade runs on the image and the scale on its node, so stopping the image takes a kill for
// each target.
void Transition::StopImage() {
  if (!_image) return;
  Tween::Kill(_image.Get());
  Tween::Kill(_image->GetNode());
}

void Transition::MoveIn(float time, std::function<void()> callBack) {
  Node* slider = _slider.Get();
  // The way in starts from entry 1, so two positions are needed here; MoveOut reads only entry 0.
  if (!slider || _setUpPos.size() < 2) {
    // Without a cover the swap still has to happen.
    if (callBack) callBack();
    return;
  }
  // A new wipe during the previous one's hold replaces it: that hold's move out would kill this.
  StopRoutine(hold_);
  slider->SetActive(true);
  Tween::Kill(slider);
  slider->SetLocalScale(_closedRect);
  slider->SetAnchoredPosition(_setUpPos[1]);
  Tween::AnchorPos(slider, {0, 0}, _duration).OnComplete([this, time, callBack] {
    if (callBack) callBack();
    StopRoutine(hold_);
    hold_ = StartRoutine(Hold(time));
  });
  Tween::Scale(slider, _fullRect, _duration);
  if (_image) {
    StopImage();
    _image->color.a = 0;
    // With the default duration of 1, the fade and the growth run from 0.3 s to 0.8 s, so the
    // image is complete before the cover arrives.
    Tween::Fade(_image.Get(), 1, _duration * 0.5f).SetDelay(kImageDelay);
    Node* image = _image->GetNode();
    image->SetLocalScale({0.5f, 0.5f, 1});
    Tween::Scale(image, 1.3f, _duration * 0.5f).SetDelay(kImageDelay);
  }
}

Routine Transition::Hold(float time) {
  co_await Wait(time);
  MoveOut(nullptr);
}

void Transition::MoveOut(std::function<void()> callBack) {
  Node* slider = _slider.Get();
  if (!slider || _setUpPos.empty()) {
    if (callBack) callBack();
    return;
  }
  Tween::Kill(slider);
  // A cover caught part-way in is put at the centre, so the way out starts from the same place.
  slider->SetAnchoredPosition({0, 0});
  slider->SetActive(true);
  // The completion runs later, so it keeps a Ref it can check instead of the raw pointer.
  Ref<Node> cover = slider;
  Tween::AnchorPos(slider, _setUpPos[0], _duration * 0.5f).OnComplete([cover, callBack] {
    if (cover) cover->SetActive(false);
    if (callBack) callBack();
  });
  Tween::Scale(slider, _closedRect, _duration * 0.5f);
  if (_image) {
    StopImage();
    Tween::Fade(_image.Get(), 0, kImageFadeOut).SetDelay(kImageOutDelay);
    Tween::Scale(_image->GetNode(), 0.0f, _duration).SetDelay(kImageOutDelay);
  }
}
