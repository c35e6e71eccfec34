#pragma once

namespace engine {

class Node;

// Runs the fitters and layout groups of a subtree, children before parents, so a parent fits
// children that have already fitted their own content.
class LayoutRebuilder {
 public:
  static void Rebuild(Node& root);
  // The same under the name game code uses after changing a text it must measure at once.
  static void ForceRebuildLayoutImmediate(Node* root) {
    if (root) Rebuild(*root);
  }
};

}  // namespace engine
