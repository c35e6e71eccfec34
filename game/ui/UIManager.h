#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/resources/Template.h"
#include "game/core/Singleton.h"

namespace engine {
class CanvasGroup;
class Node;
class SkeletonGraphic;
}  // namespace engine

class Loading;
class Home;
class Setting;
class Rate;
class Warning;
class Popup;
class DailyReward;
class Wardrobe;
class Comfort;
class Caption;

// Owns the screens and popups outside the dress-up play: each is made from its template on first
// need, kept under its parent, brought to the front, shown and set up. Also the three overlays any
// part of the game may raise: toast, curtain and the splash before an interstitial.
//
// The screen and popup fields are weak: a screen that destroys itself leaves its field empty and
// the next request makes a fresh one. A missing template, or one of another class, shows nothing
// (with its warning) and leaves the field empty.
class UIManager : public Singleton<UIManager> {
 public:
  using Callback = std::function<void()>;

  engine::Ref<Loading> _loading;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void Start() override;

  ::Home* Home() const;
  Setting* CurrentSetting() const;
  Rate* CurrentRate() const;
  Warning* CurrentWarning() const;
  // The album lives with the photos; it is reached through its Popup base.
  Popup* CurrentAlbum() const;
  DailyReward* CurrentDailyReward() const;
  Wardrobe* CurrentWardrobe() const;
  ::Comfort* CurrentComfort() const;
  ::Caption* CurrentCaption() const;

  void ShowHome();
  void ShowSetting();
  void ShowRate(Callback callback);
  void ShowWarning(const std::string& text, Callback callbackAccept, Callback callbackDeny);
  void ShowAlbum();
  void ShowDailyReward();
  void ShowWardrobe();
  void ShowComfort();
  // The line at the screen's edge naming a sound; in front of every popup.
  void ShowCaption(const std::string& text);

  // A short rising message, dropped when another was shown less than 0.6 s (real time) ago.
  void ShowToast(const std::string& message);
  // true: fades the splash in over "inter_delay_time" / 10 s, then calls back; false: hides it
  // at once and calls back. With a fade time of 0 it only calls back.
  void ShowSplash(bool isEnable, Callback callBack);
  // true closes the curtain; false opens it and removes it 2 s later.
  void ShowCurtain(bool isShow);
  // Takes the curtain away at once, closed or opening.
  void HideCurtain();

  engine::Node* SceneParent() const { return _sceneParent.Get(); }
  engine::Node* PopupParent() const { return _popupParent.Get(); }
  engine::SkeletonGraphic* Curtain() const { return _curtain.Get(); }
  engine::CanvasGroup* SplashScreen() const { return _splashScreen.Get(); }
  bool AllowToast() const { return _allowToast; }

  static constexpr float kMinLoadingTime = 1.0f;
  static constexpr float kMaxLoadingTime = 2.5f;
  static constexpr float kToastGap = 0.6f;
  static constexpr float kToastHeight = 300;
  static constexpr float kToastTime = 2;
  static constexpr float kCurtainOpenLinger = 2;

 private:
  void ShowLoading(float loadingTime);
  // Makes the screen or popup when its field is empty, then activates it and puts it in front.
  template <typename T, typename Prepare>
  T* Bring(engine::Ref<T>& field, const char* path, engine::Node* parent, Prepare prepare);
  engine::Routine ToastCoolDown();
  engine::Routine OpenCurtain();

  engine::Ref<engine::Node> _sceneParent;
  engine::Ref<engine::Node> _popupParent;
  std::shared_ptr<engine::Template> _toast;
  engine::Ref<engine::SkeletonGraphic> _curtain;
  engine::Ref<engine::CanvasGroup> _splashScreen;
  engine::Ref<::Home> _home;
  engine::Ref<Setting> _setting;
  engine::Ref<Rate> _rate;
  engine::Ref<Warning> _warning;
  engine::Ref<Popup> _album;
  engine::Ref<DailyReward> _dailyReward;
  engine::Ref<Wardrobe> _wardrobe;
  engine::Ref<::Comfort> _comfort;
  engine::Ref<::Caption> _caption;
  bool _allowToast = true;
  engine::RoutineHandle _curtainRoutine;
};
