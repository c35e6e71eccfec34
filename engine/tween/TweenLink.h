#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tweener.h"

namespace engine {

// The list of tweens that touch a node (or one of its components). It lives on the node, so
// the node's destruction kills them at once: no tween outlives its target or polls for it.
class TweenLink : public Component {
 public:
  ~TweenLink() override;
  void Add(TweenId id);
  const std::vector<TweenId>& Ids() const { return ids_; }

 private:
  std::vector<TweenId> ids_;
};

}  // namespace engine
