#pragma once
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "engine/ui/Canvas.h"
#include "game/core/Configs.h"
#include "game/core/Singleton.h"

class Transition;
class MediationManager;
class AppOpenAdManager;
class UMPManager;

// The first object of the game: engine settings, the scene load, the touch feedback with the
// tap-outside-settings callback, and the start chain into consent and ads.
class GameManager : public Singleton<GameManager> {
 public:
  engine::Ref<engine::Canvas> _uiManagerCanvas;
  std::shared_ptr<engine::Template> _touchEffect;
  engine::Ref<engine::Node> _clickEffectHolder;
  engine::Ref<Transition> _transition;
  engine::Ref<MediationManager> _mediationManager;
  engine::Ref<AppOpenAdManager> _appOpenManager;
  engine::Ref<UMPManager> _umpManager;
  bool IsLoadDone = false;  // kept for designers' scripts; the game never sets it
  // Every press that does not land on the "ToggleSetting" layer.
  engine::Event<> SettingCallback;

  static constexpr float kTouchEffectLife = 0.7f;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  Transition* TransitionEffect() const;
  void SetCamera(engine::Camera* cam);
  void ShowClickEffect(bool isShow);
  void LoadScene(Configs::SCENE_INDEX scene);
  bool IsPointerOverUI(const std::string& layerName) const;

 private:
  engine::Routine LoadAsynch(int sceneIndex);
  void SpawnTouchEffect();
};
