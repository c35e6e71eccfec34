/*
 * Registers Album as a component; its behaviour comes from Popup.
 */
#include "game/ui/Album.h"

#include "engine/core/ComponentRegistry.h"

POMELLE_REGISTER_COMPONENT(Album)
