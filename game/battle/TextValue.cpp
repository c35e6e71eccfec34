#include "game/battle/TextValue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(TextValue)

void TextValue::Awake() { _text = GetComponent<Text>(); }

int TextValue::ValueAt(int last, int target, double elapsed) {
  double t = std::clamp(elapsed / kDuration, 0.0, 1.0);
  // In doubles every int is exact, so t = 1 lands on the target itself.
  return static_cast<int>(std::ceil(last + (static_cast<double>(target) - last) * t));
}

void TextValue::Show(int value) {
  _value = value;
  if (_text) _text->text = std::to_string(value);
}

void TextValue::SetValue(int value, bool isSnap) {
  StopAllRoutines();
  _count = {};
  if (isSnap) {
    Show(value);
    return;
  }
  _count = StartRoutine(Count(_value, value));
  // A label on an inactive node cannot count; it still ends on the value asked for.
  if (!_count) Show(value);
}

Routine TextValue::Count(int last, int target) {
  // Elapsed time from the game clock, in whole microseconds: summed frame steps drift by a hair,
  // and a hair above a whole value would round it up a whole unit (50.0000001 shows 51).
  const double start = Time::time();
  co_await NextFrame();
  for (;;) {
    double elapsed = std::round((Time::time() - start) * 1e6) / 1e6;
    Show(ValueAt(last, target, elapsed));
    if (elapsed >= kDuration) co_return;
    co_await NextFrame();
  }
}
