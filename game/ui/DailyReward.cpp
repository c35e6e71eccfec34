#include "game/ui/DailyReward.h"

#include "engine/core/ComponentRegistry.h"

POMELLE_REGISTER_COMPONENT(DailyReward)
