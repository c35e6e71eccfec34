/*
 * Registers BlinkEffect and destroys its node with a one-second delay.
 */
#include "game/ui/BlinkEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"

POMELLE_REGISTER_COMPONENT(BlinkEffect)

void BlinkEffect::DestroyEffect() { engine::Destroy(GetNode(), kLinger); }
