#pragma once

namespace services {

// A full-screen ad on a phone is a screen of its own: the game loses focus and is paused when it
// opens, and gets both back just before the ad reports its close. The stand-ins play that out on
// the world (not the window: the overlay must keep drawing), so return-to-app rules see what a
// device would show them.
class AdScreen {
 public:
  static void Opened();
  static void Closing();
  // True while the stand-in itself is telling the world about focus and pause, so listeners of
  // the real app state can tell the two apart.
  static bool Broadcasting();
  // Headless runs close full-screen ads themselves when their countdown ends, unless something
  // plays the game and closes them as a player does.
  static bool Unattended();
};

}  // namespace services
