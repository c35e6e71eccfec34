#include "game/ui/Home.h"

#include "engine/core/ComponentRegistry.h"

POMELLE_REGISTER_COMPONENT(Home)
