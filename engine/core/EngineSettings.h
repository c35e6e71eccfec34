#pragma once

namespace engine {

// Settings the game fixes at start; the loop reads them.
struct EngineSettings {
  static inline int targetFrameRate = -1;  // -1: the loop's default of 60
  static inline int vSyncCount = 0;
  static inline bool multiTouchEnabled = false;
};

}  // namespace engine
