#pragma once
#include <functional>

namespace engine {

// Work handed from other threads (service workers, the audio callback) to the main thread. The
// loop drains it at the start of each frame, before anything touches game state.
class MainThread {
 public:
  static void Post(std::function<void()> task);  // any thread
  static void Drain();                           // main thread only
  static void Clear();
};

}  // namespace engine
