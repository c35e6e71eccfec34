#pragma once
#include <functional>

namespace engine {

// Per-type statics (singleton instances and the like) register a reset here, so a test harness
// can start the game afresh in the same process.
class StaticState {
 public:
  static void OnReset(std::function<void()> reset);
  static void ResetAll();
};

}  // namespace engine
