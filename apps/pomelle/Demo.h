#pragma once

namespace engine {
class Application;
}

namespace pomelle_app {

// `pomelle --demo ui`: a gallery of every widget, a tween of each ease and particle effects, so a
// person can look at and touch the toolkit without the game around it.
class Demo {
 public:
  static void StartUi(engine::Application& app);
  // Builds the gallery's canvas in the current world (also for tests).
  static void BuildGallery();
};

}  // namespace pomelle_app
