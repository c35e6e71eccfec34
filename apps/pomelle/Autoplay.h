#pragma once
#include <deque>
#include <iosfwd>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Application.h"

namespace engine {
class Node;
}

namespace pomelle_app {

// Plays the game as a player would, for soaking and as the end-to-end smoke test: every press
// goes through the window's pointer path at a node's place on screen, nothing is called past a
// screen. Per doll: the face wash by a drag (first doll), one item in every step, every banner's
// Continue, a background, the second pose, the photo, the battle and its Next; full-screen ads
// are closed with their close button once it shows, the rating is answered with four stars.
//
// Writes one line per finished doll ("doll <index> <skin code> <photo path>") and quits after
// `dolls` dolls with 0, or with 3 and a line naming the screen it was stuck on when a doll is not
// finished within five minutes of game time (the launcher answers 4 when the run ends otherwise
// before the last doll).
class Autoplay {
 public:
  static constexpr double kDollTimeLimit = 300;
  static constexpr int kStuckExit = 3;
  static constexpr int kStoppedExit = 4;  // the run ended before the last doll for another reason

  Autoplay(int dolls, std::ostream& out, std::ostream& err);
  // One loop step of `seconds`; called at the start of every step.
  void Step(engine::Application& app, double seconds);

  int Finished() const { return finished_; }
  bool Done() const { return done_; }
  const std::string& Screen() const { return screen_; }

 private:
  struct PointerStep {
    engine::Application::PointerPhase phase;
    engine::Vec2 at;
  };
  void Act(engine::Application& app);
  void CheckFinishedDoll();
  // Queues a press and a release on the node's centre; false when the node is not on screen.
  bool Tap(engine::Node* node);
  bool TapPath(const std::string& path);
  void TapPoint(engine::Vec2 screen);
  void Drag(engine::Vec2 from, engine::Vec2 to);
  void Wait(double seconds) { wait_ = seconds; }
  // Screen point (pixels, origin bottom left) of a node's rectangle centre.
  static engine::Vec2 ScreenPointOf(const engine::Node& node);

  bool ActOnOverlay();
  bool ActOnPopup();
  bool ActOnHome();
  bool ActOnGameplay(engine::Application& app);
  bool ChooseItem();
  bool ChooseBackground();
  bool ActOnCapture();
  bool ActOnBattle();

  int dolls_;
  std::ostream& out_;
  std::ostream& err_;
  std::deque<PointerStep> pointer_;
  double wait_ = 1;
  double dollTime_ = 0;
  int finished_ = 0;
  int lastIndex_ = -1;
  int chosenStep_ = -1;  // the dressing step an item was chosen in
  int poseTries_ = 0;    // taps on the second pose for this photo
  bool done_ = false;
  std::string screen_ = "start-up";
};

}  // namespace pomelle_app
