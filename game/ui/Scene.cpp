/*
 * Brings a full screen in and takes it away by sliding, scaling, fading, spinning or switching at
 * once. The shows begin with ResetScene, which leaves the content invisible, and then set or
 * animate it to its full state. The hides end in EndHide, which runs the caller's callback and
 * destroys the node. Slides move the screen's own node with a plain tween, while the fades, the
 * spins and ScaleOut share one sequence that ResetSequence renews. Awake must have run before a
 * slide, because it measures the travel distance.
 */
#include "game/ui/Scene.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"

using namespace engine;

void Scene::Configure(TemplateReader& reader) {
  reader.Bind("_backGround", _backGround);
  reader.Bind("_sceneContent", _sceneContent);
}

void Scene::Awake() {
  // A screen takes the keys while it is up, so the one under it (the dress-up) hears none.
  engine::KeyScope::On(*GetNode());
  // Measured once: a later change of the node's size does not alter how far the slides travel.
  Vec2 size = node().Size();
  _frameWidth = size.x;
  _frameHeight = size.y;
}

Node* Scene::Content() const { return _sceneContent ? _sceneContent->GetNode() : nullptr; }

void Scene::SetColorBackGround(float value) {
  if (_backGround) _backGround->color.a = value;
}

// Drops the previous sequence before making a new one, so a hide that interrupts a fade or a spin
// does not compete with it for the same values.
void Scene::ResetSequence() {
  _sequence.Kill(false);
  _sequence = Tween::NewSequence();
  _sequence.SetDecorative();
}

void Scene::DestroyScene() {
  // The slides run on the node itself and the other sequences on its content, so both are stopped
  // here. Their completions use this object and must not fire after it is destroyed.
  Tween::Kill(GetNode());
  _sequence.Kill(false);
  Destroy(GetNode());
}

void Scene::EndHide(const Callback& callback) {
  // The callback runs while the screen still exists, so it can put up the next screen before this
  // one goes.
  if (callback) callback();
  _isAllowClick = true;
  DestroyScene();
}

// Leaves the content at scale 0 and alpha 0, so a show has to restore both.
void Scene::ResetScene() {
  SetColorBackGround(0);
  if (_sceneContent) _sceneContent->alpha = 0;
  if (Node* content = Content()) content->SetLocalScale({0, 0, 1});
  node().SetLocalScale({1, 1, 1});
  node().SetLocalPosition({0, 0, 0});
}

void Scene::NormalShow() {
  if (!_isAllowClick) return;
  ResetScene();
  if (Node* content = Content()) content->SetLocalScale({1, 1, 1});
  SetColorBackGround(1);
  _isAllowClick = true;
  if (_sceneContent) _sceneContent->alpha = 1;
}

// No animation: the callback has run and the node has been given to Destroy by the time this
// returns.
void Scene::NormalHide(Callback callback) { EndHide(callback); }

// The place a slide starts from, relative to the resting place at 0. With a width of 1080,
// LEFT_TO_RIGHT gives x = -1080, so the screen enters from the left edge. A value outside the four
// directions gives no offset.
Vec2 Scene::SlideOffset(Configs::SLIDE_DIRECTION direction) const {
  switch (direction) {
    case Configs::SLIDE_DIRECTION::LEFT_TO_RIGHT:
      return {-_frameWidth, 0};
    case Configs::SLIDE_DIRECTION::RIGHT_TO_LEFT:
      return {_frameWidth, 0};
    case Configs::SLIDE_DIRECTION::DOWN_TO_UP:
      return {0, -_frameHeight};
    case Configs::SLIDE_DIRECTION::UP_TO_DOWN:
      return {0, _frameHeight};
  }
  return {};
}

void Scene::SlideShow(Configs::SLIDE_DIRECTION direction) {
  if (!_isAllowClick) return;
  ResetScene();
  SetColorBackGround(1);
  if (Node* content = Content()) content->SetLocalScale({1, 1, 1});
  if (_sceneContent) _sceneContent->alpha = 1;
  _currentDirection = direction;
  // Moved to the edge before the tween is made, so the motion runs from there to 0.
  node().SetLocalPosition(Vec3(SlideOffset(direction)));
  Tween::LocalMove(GetNode(), {0, 0, 0}, kSlideTime).SetEase(Ease::OutCubic).SetDecorative().OnComplete([this] {
    _isAllowClick = true;
  });
}

// A screen that was not shown by SlideShow still has the default LEFT_TO_RIGHT and leaves to the
// right: with a width of 1080 the offset -1080 becomes +1080.
void Scene::SlideHide(Callback callback) {
  // Leaves towards the side opposite its entry, continuing the same motion.
  Vec2 end = SlideOffset(_currentDirection) * -1.0f;
  Tween::LocalMove(GetNode(), Vec3(end), kSlideTime)
      .SetEase(Ease::OutCubic)
      .SetDecorative()
      .OnComplete([this, callback] { EndHide(callback); });
}

void Scene::ScaleIn() {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  ResetScene();
  Node* content = Content();
  if (!content) return;
  content->SetLocalScale({0.01f, 0.01f, 1});
  Tween::Scale(content, 1.0f, kScaleTime).SetEase(Ease::OutSine).SetRealtime().SetDecorative().OnComplete([this] {
    _isAllowClick = true;
  });
  // Needs no check of its own: Content() is null whenever _sceneContent is, and that case has
  // already returned.
  Tween::Fade(_sceneContent.Get(), 1, kScaleTime).SetRealtime().SetDecorative();
  if (_backGround) Tween::Fade(_backGround.Get(), 1, kScaleTime).SetRealtime().SetDecorative();
}

void Scene::ScaleOut(Callback callback) {
  _isAllowClick = false;
  ResetSequence();
  Node* content = Content();
  if (content) {
    // Appended, so the steps follow each other: 0.3 s swelling to 1.3, then 0.3 s shrinking to
    // almost nothing, 0.6 s in all.
    _sequence.Append(Tween::Scale(content, 1.3f, kScaleTime).SetEase(Ease::InCubic))
        .Append(Tween::Scale(content, 0.01f, kScaleTime).SetEase(Ease::OutCubic));
  }
  _sequence.OnComplete([this, callback] { EndHide(callback); });
}

void Scene::FadeIn() {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  ResetScene();
  // ResetScene left the scale at 0; without this the content would fade in at no size.
  if (Node* content = Content()) content->SetLocalScale({1, 1, 1});
  ResetSequence();
  if (_backGround) _sequence.Join(Tween::Fade(_backGround.Get(), 1, kFadeTime));
  if (_sceneContent) _sequence.Join(Tween::Fade(_sceneContent.Get(), 1, kFadeTime));
  _sequence.OnComplete([this] { _isAllowClick = true; });
}

void Scene::FadeOut(Callback callback) {
  _isAllowClick = false;
  ResetSequence();
  if (_backGround) _sequence.Join(Tween::Fade(_backGround.Get(), 0, kFadeTime));
  if (_sceneContent) _sequence.Join(Tween::Fade(_sceneContent.Get(), 0, kFadeTime));
  _sequence.OnComplete([this, callback] { EndHide(callback); });
}

void Scene::RotateShow() {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  ResetScene();
  SetColorBackGround(1);
  if (_sceneContent) _sceneContent->alpha = 1;
  Node* content = Content();
  if (content) {
    content->SetLocalScale({0.01f, 0.01f, 1});
    content->SetLocalRotation(0);
  }
  ResetSequence();
  if (content) {
    // From the 0 set above, -720 degrees is two full turns, ending upright. FastBeyond360 keeps
    // the whole angle, where a shortest-path rotation would see no difference between 0 and -720.
    _sequence.Join(Tween::LocalRotate(content, -720, kRotateTime, RotateMode::FastBeyond360))
        .Join(Tween::Scale(content, 1.0f, kRotateTime));
  }
  // Released like every other show, so the screen does not stay locked after spinning in.
  _sequence.OnComplete([this] { _isAllowClick = true; });
}

void Scene::RotateHide(Callback callback) {
  _isAllowClick = false;
  ResetSequence();
  if (Node* content = Content()) {
    // Joined, so the content shrinks during the turn and both end after 1 s, when EndHide destroys
    // the screen.
    _sequence.Join(Tween::LocalRotate(content, -720, kRotateTime, RotateMode::FastBeyond360))
        .Join(Tween::Scale(content, 0.01f, kRotateTime));
  }
  _sequence.OnComplete([this, callback] { EndHide(callback); });
}
