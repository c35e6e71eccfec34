/*
 * Reads a lifetime from the template and, on Start, schedules the removal of the whole node, not
 * just this component.
 */
#include "game/figures/EffectLifetime.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Template.h"

POMELLE_REGISTER_COMPONENT(EffectLifetime)

void EffectLifetime::Configure(engine::TemplateReader& reader) { reader.Read("_lifetime", _lifetime); }

void EffectLifetime::Start() { engine::Destroy(GetNode(), _lifetime); }
