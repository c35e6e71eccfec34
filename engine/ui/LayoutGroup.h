#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Node;

// Places the node's active children inside its rectangle less the padding. Layouts run in the
// canvas's late update and before drawing when something they read changed, or at once through
// LayoutRebuilder. The fields may be assigned freely: the values last laid out are kept and
// compared.
class LayoutGroup : public Component, public LayoutSource {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // Children take their preferred size (their text, picture or own layout) before being placed.
  bool controlChildSize = false;

  void Configure(TemplateReader& reader) override;
  virtual void Arrange() = 0;
  // Padding plus what the children need, canvas units.
  virtual Vec2 PreferredSize() const = 0;

  // What a node asks for: its layout group's preferred size, else its graphics', else its size.
  static Vec2 PreferredSizeOf(const Node& node);
  bool TakeLayoutInputs() override;

 protected:
  // The fields of a kind of group beyond the ones here, as numbers to compare.
  using Params = std::array<float, 8>;
  virtual Params OwnParams() const { return {}; }
  std::vector<Node*> LayoutChildren() const;
  Vec2 ChildSize(const Node& child) const;
  // The padded area in the node's local space (y up).
  Rect Area() const;
  // Sets the child's size (when it changes) and puts its rectangle's lower-left corner at `min`.
  static void Place(Node& child, Vec2 min, Vec2 size);

 private:
  std::array<float, 6> seenBase_{};
  Params seenOwn_{};
};

}  // namespace engine
