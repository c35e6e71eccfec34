#include "game/facewash/PrinceDrama.h"

#include "engine/core/ComponentRegistry.h"
#include "game/gameplay/GameController.h"

POMELLE_REGISTER_COMPONENT(PrinceDrama)

void PrinceDrama::SetUpDrama(DollController* /*doll*/) {
  ++setUpCount_;
  if (GameController* game = GameController::Instance()) game->DoneFaceWash();
}
