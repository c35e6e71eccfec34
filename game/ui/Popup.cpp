/*
 * Shows and hides one reusable popup by animating its panel's scale and alpha and the alpha of a
 * dimming mask. The animated shows test and take the click lock, call Reset for a known start,
 * then run tweens whose completion gives the lock back. The animated hides gather their tweens in
 * one sequence that ends in EndHide. OnHide and OnFadeOut take the lock without testing it;
 * OnClickHide is the guarded way in. The shows do not reactivate the node that a hide switched
 * off, so that is left to the caller.
 */
#include "game/ui/Popup.h"

#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "game/audio/AudioManager.h"

using namespace engine;

void Popup::Configure(TemplateReader& reader) {
  reader.Bind("_rectTransform", _rectTransform);
  reader.Bind("_mask", _mask);
  reader.Bind("_panel", _panel);
  reader.Read("_targetAlpha", _targetAlpha);
}

void Popup::Awake() {
  if (!_rectTransform) _rectTransform = GetNode();
  // Shown over a screen, the popup takes the keys; the screen under it hears none.
  engine::KeyScope::On(*GetNode()).onBack = [this] { OnBack(); };
}

Node* Popup::Panel() const { return _panel ? _panel->GetNode() : nullptr; }

void Popup::SetMaskAlpha(float alpha) {
  if (_mask) _mask->color.a = alpha;
}

void Popup::PlayButtonSound() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_INDEX::BUTTON, 1);
}

// Puts back what the shows and hides animate: mask and panel transparent, panel scaled to zero in
// x and y. A show must raise both the panel's alpha and its scale afterwards, or the panel stays
// unseen.
void Popup::Reset() {
  SetMaskAlpha(0);
  if (_panel) _panel->alpha = 0;
  if (Node* panel = Panel()) panel->SetLocalScale({0, 0, 1});
  node().SetLocalScale({1, 1, 1});
  node().SetLocalPosition({0, 0, 0});
  if (Node* rect = _rectTransform.Get()) {
    // Zero offsets on both corners: the popup fills its parent.
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta({0, 0});
  }
}

void Popup::OnShow() {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  Reset();
  node().SetAsLastSibling();
  // The panel is opaque from the start here and only grows, from the 0 left by Reset to 1. OutBack
  // carries it a little past 1 before it settles.
  if (_panel) _panel->alpha = 1;
  if (Node* panel = Panel()) {
    Tween::Scale(panel, 1.0f, kShowTime).SetEase(Ease::OutBack).SetRealtime().SetDecorative().OnComplete([this] {
      _isAllowClick = true;
    });
  }
  if (_mask) Tween::Fade(_mask.Get(), _targetAlpha, kShowTime).SetRealtime();
}

void Popup::OnFadeIn() {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  Reset();
  if (Node* panel = Panel()) {
    // Starts at one and a half times its size and shrinks to 1 in 0.3 s, while the alpha rises
    // from the 0 left by Reset.
    panel->SetLocalScale({1.5f, 1.5f, 1});
    Tween::Scale(panel, 1.0f, kQuickTime).SetEase(Ease::OutSine).SetRealtime().SetDecorative().OnComplete([this] {
      _isAllowClick = true;
    });
  }
  if (_panel) Tween::Fade(_panel.Get(), 1, kQuickTime).SetRealtime().SetDecorative();
  if (_mask) Tween::Fade(_mask.Get(), _targetAlpha, kQuickTime).SetRealtime().SetDecorative();
}

void Popup::OnScaleIn() {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  Reset();
  if (Node* panel = Panel()) {
    panel->SetLocalScale({0.01f, 0.01f, 1});
    // The unlock hangs on the scale because it is the longest tween: the fades end after 0.3 s,
    // the scale after 0.4 s.
    Tween::Scale(panel, 1.0f, kShowTime).SetEase(Ease::OutSine).SetRealtime().SetDecorative().OnComplete([this] {
      _isAllowClick = true;
    });
  }
  if (_panel) Tween::Fade(_panel.Get(), 1, kQuickTime).SetRealtime().SetDecorative();
  if (_mask) Tween::Fade(_mask.Get(), _targetAlpha, kQuickTime).SetRealtime().SetDecorative();
}

// The panel appears at full size at once and only the mask fades, so the lock is tested but not
// held.
void Popup::NormalShow() {
  if (!_isAllowClick) return;
  Reset();
  if (Node* panel = Panel()) panel->SetLocalScale({1, 1, 1});
  _isAllowClick = true;
  if (_panel) _panel->alpha = 1;
  if (_mask) Tween::Fade(_mask.Get(), _targetAlpha, kQuickTime).SetRealtime().SetDecorative();
}

void Popup::OnClickHide(Callback callback) {
  if (!_isAllowClick) return;
  // EndHide has already hidden and unlocked the popup; the callback comes last, so a callback that
  // shows this popup again (a warning's retry) is not hidden by the close it follows.
  OnHide(std::move(callback));
}

void Popup::EndHide(const Callback& callback) {
  // Unlocked before the callback runs, because the shows return early while the lock is taken.
  _isAllowClick = true;
  node().SetActive(false);
  if (callback) callback();
}

void Popup::OnHide(Callback callback) {
  _isAllowClick = false;
  // A hide sequence still running is killed first, so two of them never drive the same panel and
  // mask. The joined tweens then run side by side for 0.3 s.
  _sequence.Kill(false);
  _sequence = Tween::NewSequence();
  if (Node* panel = Panel()) _sequence.Join(Tween::Scale(panel, 0.0f, kQuickTime).SetEase(Ease::InBack));
  if (_mask) _sequence.Join(Tween::Fade(_mask.Get(), 0, kQuickTime));
  _sequence.SetDecorative();
  _sequence.SetTarget(GetNode()).OnComplete([this, callback] { EndHide(callback); });
}

// The reverse of OnFadeIn: the panel grows to 1.5 while it fades. It is left at that size and
// transparent, which is one reason the shows begin with Reset.
void Popup::OnFadeOut(Callback callback) {
  _isAllowClick = false;
  _sequence.Kill(false);
  _sequence = Tween::NewSequence();
  if (Node* panel = Panel()) _sequence.Join(Tween::Scale(panel, 1.5f, kQuickTime).SetEase(Ease::OutSine));
  if (_panel) _sequence.Join(Tween::Fade(_panel.Get(), 0, kQuickTime));
  if (_mask) _sequence.Join(Tween::Fade(_mask.Get(), 0, kQuickTime));
  _sequence.SetDecorative();
  _sequence.SetTarget(GetNode()).OnComplete([this, callback] { EndHide(callback); });
}

// Goes past the sequence and EndHide, so it hides at once and has no callback to run.
void Popup::NormalHide() {
  _isAllowClick = true;
  node().SetActive(false);
}
