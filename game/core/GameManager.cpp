/*
 * Boots the game and then handles its presses and scene loads. Awake sets the engine-wide switches
 * and starts loading the main scene; Start opens the consent step, and the ad managers are set up
 * from the callback it passes along. After that, Update turns each press into a touch effect and,
 * off the settings layer, into a SettingCallback. LoadAsynch carries both the first load and later
 * LoadScene calls, and ends by handing the main camera to the UI canvas.
 */
#include "game/core/GameManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyScope.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/ads/MediationManager.h"
#include "game/ads/UMPManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ComfortSettings.h"
#include "game/ui/Transition.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(GameManager)

void GameManager::Configure(TemplateReader& reader) {
  reader.Bind("_uiManagerCanvas", _uiManagerCanvas);
  reader.Read("_touchEffect", _touchEffect);
  reader.Bind("_clickEffectHolder", _clickEffectHolder);
  reader.Bind("_transition", _transition);
  reader.Bind("_mediationManager", _mediationManager);
  reader.Bind("_appOpenManager", _appOpenManager);
  reader.Bind("_umpManager", _umpManager);
}

void GameManager::Awake() {
  EngineSettings::targetFrameRate = 60;
  EngineSettings::vSyncCount = 0;
  EngineSettings::multiTouchEnabled = false;
  ComfortSettings::Apply();
  // Comes before the load is started, because the routine running that load belongs to this object
  // and would otherwise go away with the start-up scene.
  DontDestroyOnLoad(GetNode());
  // Application keys, heard whatever screen or popup is up.
  KeyScope::appKeys = [](const KeyPress& k) {
    // Plain M is claimed even when there is no audio manager; Ctrl+M returns false like any other
    // key.
    if (k.key != Key::M || k.ctrl) return false;
    if (AudioManager* audio = AudioManager::Instance()) audio->ToggleMute();
    return true;
  };
  StartRoutine(LoadAsynch(static_cast<int>(Configs::SCENE_INDEX::MAIN)));
}

void GameManager::Start() {
  UMPManager* ump = _umpManager ? _umpManager.Get() : UMPManager::Instance();
  if (!ump) return;
  // The callback may run well after Start, so it copies Refs instead of raw pointers and tests
  // them when it runs. An empty one is replaced by the Instance() lookup, whose result is checked
  // for null too.
  Ref<MediationManager> mediation = _mediationManager;
  Ref<AppOpenAdManager> appOpen = _appOpenManager;
  ump->InitUMP(
      [mediation, appOpen] {
        MediationManager* m = mediation ? mediation.Get() : MediationManager::Instance();
        if (m) m->InitializeMediation();
        AppOpenAdManager* a = appOpen ? appOpen.Get() : AppOpenAdManager::Instance();
        if (a) a->InitAOA();
      },
      [] { Time::setTimeScale(0); }, [] { Time::setTimeScale(1); });
}

void GameManager::Update() {
  if (!Input::GetMouseButtonDown(0)) return;
  // Spawned before the layer test, so a press on the settings control shows its effect as well.
  SpawnTouchEffect();
  if (IsPointerOverUI("ToggleSetting")) return;
  if (SettingCallback.HasSubscribers()) SettingCallback.Invoke();
}

void GameManager::SpawnTouchEffect() {
  if (!_touchEffect || !_clickEffectHolder) return;
  Node* effect = Instantiate(*_touchEffect, _clickEffectHolder.Get(), false);
  if (!effect) return;
  effect->SetLocalPosition({0, 0, 0});
  effect->SetLocalRotation(0);
  Camera* cam = Camera::Main();
  // The canvas camera stands in when there is no main camera; with neither, the effect stays at
  // the holder's origin.
  if (!cam && _uiManagerCanvas) cam = _uiManagerCanvas->worldCamera.Get();
  if (cam) {
    Vec2 p = Input::mousePosition();
    Vec3 world = cam->ScreenToWorldPoint({p.x, p.y, 0});
    effect->SetPosition({world.x, world.y, 0});
  }
  Destroy(effect, kTouchEffectLife);
}

Transition* GameManager::TransitionEffect() const { return _transition.Get(); }

void GameManager::SetCamera(Camera* cam) {
  if (_uiManagerCanvas) _uiManagerCanvas->worldCamera = Ref<Camera>(cam);
}

void GameManager::ShowClickEffect(bool isShow) {
  if (_clickEffectHolder) _clickEffectHolder->SetActive(isShow);
}

void GameManager::LoadScene(Configs::SCENE_INDEX scene) { StartRoutine(LoadAsynch(static_cast<int>(scene))); }

bool GameManager::IsPointerOverUI(const std::string& layerName) const {
  int layer = Layers::NameToLayer(layerName);
  // Looks through the whole hit list, so an element on the layer counts even when it is not the
  // first hit.
  for (auto& hit : EventSystem::RaycastAll(Input::mousePosition())) {
    if (hit.layer == layer) return true;
  }
  return false;
}

Routine GameManager::LoadAsynch(int sceneIndex) {
  World* world = World::Current();
  if (!world) co_return;
  auto load = world->LoadSceneAsync(sceneIndex);
  // Held until the load reports done; our loader reports done while held, so this ends.
  load->setAllowSceneActivation(false);
  while (true) {
    if (load->isDone()) {
      load->setAllowSceneActivation(true);
      load.reset();
      Log::Info("Load Scene done");
      // Looked up after activation is allowed, since the canvas would otherwise keep the camera of
      // the scene being replaced. If no main camera exists, the canvas is left with an empty
      // reference.
      SetCamera(Camera::Main());
      co_return;
    }
    co_await NextFrame();
  }
}
