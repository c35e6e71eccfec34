/*
 * Turns unscaled elapsed time into a scale and an opacity for the ring. Enabling restarts the
 * clock and applies the first step at once; past the duration the ring stays at its end scale,
 * fully transparent.
 */
#include "game/ui/TouchRipple.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "engine/ui/Graphic.h"

POMELLE_REGISTER_COMPONENT(TouchRipple)

void TouchRipple::Configure(engine::TemplateReader& reader) {
  reader.Read("duration", duration);
  reader.Read("startScale", startScale);
  reader.Read("endScale", endScale);
}

void TouchRipple::Update() {
  elapsed_ += engine::Time::unscaledDeltaTime();
  Apply();
}

void TouchRipple::Apply() {
  // A duration of 0 or less goes straight to the end state instead of dividing by zero.
  float t = duration > 0 ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
  float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // out-cubic: quick burst, soft stop
  // At half time eased is 0.875, so the default scales give 0.4 + 0.8 * 0.875 = 1.1.
  float s = startScale + (endScale - startScale) * eased;
  node().SetLocalScale({s, s, 1});
  for (auto* g : node().GetComponentsInChildren<engine::Graphic>(true)) g->color.a = 1 - t;
}
