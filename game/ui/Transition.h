#pragma once
#include <functional>

#include "engine/core/Component.h"

// The full-screen wipe between screens. For now it swaps at once; the sliding cover comes with
// the screens.
class Transition : public engine::Component {
 public:
  // Calls back when the cover hides the screen, then uncovers after `time` seconds.
  void MoveIn(float time, std::function<void()> callBack);
  void MoveOut(std::function<void()> callBack);
};
