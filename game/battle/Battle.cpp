#include "game/battle/Battle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

POMELLE_REGISTER_COMPONENT(Battle)

void Battle::SetUpBattle(DollController* /*doll*/) {
  ++setUpCount_;
  Show(true);
}

void Battle::BackPlayerDollToGamePlay() {}

void Battle::Show(bool isShow) { GetNode()->SetActive(isShow); }

bool Battle::IsShown() const { return GetNode()->ActiveSelf(); }
