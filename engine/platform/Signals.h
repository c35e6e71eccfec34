#pragma once

namespace engine {

// SIGTERM and SIGINT ask the game to save and quit instead of dying with unsaved preferences.
// The handler only sets a flag; the main loop polls TerminationRequested() once a frame. A second
// signal while the first is still pending ends the process at once, so a stuck game can be stopped.
class Signals {
 public:
  // Returns false when a handler could not be installed. Install before SDL_Init: SDL then leaves
  // these signals to us (it only takes them while they have the default action).
  static bool InstallTerminationHandler();
  static bool TerminationRequested();
  static void ClearTermination();
  // SIGXFSZ (a write past the file-size limit) is ignored; the termination handler does this too.
  static void IgnoreFileSizeLimit();
};

}  // namespace engine
