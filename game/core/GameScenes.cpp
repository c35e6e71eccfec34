/*
 * Maps each scene index to a builder that instantiates a template, so opening a scene builds its
 * nodes from that template. Start has to run before GameManager loads the main scene, because that
 * load goes by the registered index.
 */
#include "game/core/GameScenes.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "game/core/Configs.h"

namespace {

void Build(const char* path) {
  auto t = engine::Resources::LoadTemplate(path);
  if (!t) {
    engine::Log::Error("scene template missing: ", path);
    return;
  }
  engine::Instantiate(*t);
}

}  // namespace

void GameScenes::Register(engine::World& world) {
  world.RegisterScene(static_cast<int>(Configs::SCENE_INDEX::LOAD), "Load", [] { Build("Scenes/Load"); });
  world.RegisterScene(static_cast<int>(Configs::SCENE_INDEX::MAIN), "Main", [] { Build("Scenes/Main"); });
}

void GameScenes::Start(engine::World& world) {
  Register(world);
  world.LoadScene(static_cast<int>(Configs::SCENE_INDEX::LOAD));
}
