#pragma once
#include <cstdint>

namespace engine {

class Component;
class Node;

// A component whose layout inputs are public fields (a text's string, a group's spacing): it
// keeps the values a layout last read, so a change made by plain assignment is still noticed.
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  // Compares the fields with the values kept and keeps the new ones; true when they differed.
  virtual bool TakeLayoutInputs() = 0;

 private:
  friend class LayoutRebuilder;
  bool watched_ = false;
};

// Runs the fitters and layout groups of a subtree, children before parents, so a parent fits
// children that have already fitted their own content.
class LayoutRebuilder {
 public:
  static void Rebuild(Node& root);
  // The same under the name game code uses after changing a text it must measure at once.
  static void ForceRebuildLayoutImmediate(Node* root) {
    if (root) Rebuild(*root);
  }

  // A layout read `source` (on `owner`): from now on its fields are compared every frame.
  static void Watch(const Component& owner, LayoutSource& source);
  // Compares every watched source and moves the layout revision when one changed.
  static void PollSources();
  // Rebuilds the canvases have run (for tests and benchmarks).
  static uint64_t CanvasRebuilds() { return canvasRebuilds_; }
  static void CountCanvasRebuild() { ++canvasRebuilds_; }

 private:
  static inline uint64_t canvasRebuilds_ = 0;
};

}  // namespace engine
