#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Application;
class Node;
class Text;
}  // namespace engine

class DollController;
class PrinceController;

namespace pomelle_app {

// `pomelle --demo dolls`: the designer dolls in their default outfits, one doll going through
// every animation, one in the dirty dress going through the dirty faces, and the prince's looks
// and animations, changing every few seconds. Tapping a doll shuffles it.
class DollsDemo : public engine::Component {
 public:
  static constexpr float kPhaseSeconds = 2.5f;

  static void StartDolls(engine::Application& app);
  // Builds the page under a canvas (the app's scene, or a test's).
  static DollsDemo* Build(engine::Node* canvas);

  void Update() override;
  // Shows phase `phase` at once (the timer moves on from there).
  void ShowPhase(int phase);

  std::vector<engine::Ref<DollController>> designerDolls;
  engine::Ref<DollController> poseDoll, dirtyDoll;
  engine::Ref<PrinceController> prince;
  std::vector<engine::Ref<PrinceController>> princeLooks;

 private:
  engine::Ref<engine::Text> poseLabel_, dirtyLabel_, princeLabel_;
  float elapsed_ = 0;
  int phase_ = -1;
};

}  // namespace pomelle_app
