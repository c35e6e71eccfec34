#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

// A number label that counts from the value it shows to a new one over one second. Values round
// up on the way, so a count from 0 shows 1 on its first frame, and the count always ends exactly
// on the target. Uses the Text on its own node.
class TextValue : public engine::Component {
 public:
  static constexpr double kDuration = 1.0;

  void Awake() override;

  // Shows `value` at once when `isSnap`, else counts to it from the value shown now; a count
  // under way ends where it is.
  void SetValue(int value, bool isSnap);

  int Value() const { return _value; }
  bool IsCounting() const { return static_cast<bool>(_count); }
  // The value a count from `last` to `target` shows `elapsed` seconds in.
  static int ValueAt(int last, int target, double elapsed);

 private:
  void Show(int value);
  engine::Routine Count(int last, int target);

  engine::Ref<engine::Text> _text;
  int _value = 0;
  engine::RoutineHandle _count;
};
