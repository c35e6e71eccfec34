#include "game/gameplay/GameController.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

POMELLE_REGISTER_COMPONENT(GameController)

void GameController::SetUpGamePlay() { engine::Log::Debug("GameController.SetUpGamePlay: gameplay not available yet"); }
