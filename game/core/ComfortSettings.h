#pragma once

// Hands the player's comfort settings (UserData) to the engine's switches: reduced motion to the
// tweens and particles, larger text to every label, high contrast to the controls' outlines.
// Captions are read by the audio manager at each sound, so they need nothing here.
class ComfortSettings {
 public:
  static constexpr float kLargerTextScale = 1.25f;

  static void Apply();
};
