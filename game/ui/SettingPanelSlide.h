#pragma once

namespace engine {
class Node;
}

// The slide of the settings panel (SettingsPanel): down to 0 and back up to `hiddenY`, taps are
// ignored while it moves, and a forced close always wins, even mid-slide, so a screen never starts
// with the panel open. The caller keeps the two flags.
class SettingPanelSlide {
 public:
  static void Toggle(engine::Node* panel, bool isForceOff, bool& settingState, bool& enableToggle, float hiddenY,
                     float time);
};
