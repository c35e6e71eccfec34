#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/ui/Scene.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

// The first screen: music on, the bar fills to 90 % over a drawn time while the logo fades in,
// then it waits for the launch ad flow to end loading (at most 10 s). When done it fills the bar,
// wipes to the home screen (or straight into play on a first run) and destroys itself. The
// dress-up screen it covers is left undrawn until then.
class Loading : public Scene {
 public:
  engine::Ref<engine::Image> _loadingProgress;  // filled image, 0..1
  engine::Ref<engine::Image> _logo;
  engine::RoutineHandle _countDown;  // the fallback countdown, or none
  engine::RoutineHandle _musicStart;

  // The pictures the loading screen draws in its first frame, decoded while the first screen is
  // built (the launch is the one moment a player waits on a blank screen).
  static const std::vector<std::string>& FirstPictures();

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void OnDestroy() override;

  void LoadingScreen(float loadingTime);
  // Ends loading; the launch ad flow calls it only while AppOpenAdManager::_isForceLoad is false.
  void DoneLoading();
  void StopCountDown();

  static constexpr float kFillTarget = 0.9f;
  static constexpr float kFallbackSeconds = 10;
  static constexpr float kLogoDelay = 2;
  static constexpr float kLogoFade = 1;
  static constexpr float kFinishFill = 0.5f;
  static constexpr float kCoverHold = 0.3f;

 private:
  engine::Routine CountDown();
  engine::Routine StartMusicOnceShown();
  void OpenNextScreen();
  void CoverDressUp(bool covered);

  engine::Sequence _loadingSequence;
  bool _done = false;
  engine::Ref<engine::CanvasGroup> _dressUpGroup;  // on the dress-up screen while this covers it
  float _dressUpAlpha = 1;                         // its alpha before
};
