/*
 * Reports the stored ids to the manager when the link is destroyed, and from 16 ids on drops those
 * no longer found before adding another.
 */
#include "engine/tween/TweenLink.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenLink::~TweenLink() {
  auto ids = std::move(ids_);
  for (TweenId id : ids) TweenManager::Instance().OnTargetGone(id);
}

void TweenLink::Add(TweenId id) {
  if (ids_.size() >= 16) {
    auto& m = TweenManager::Instance();
    std::erase_if(ids_, [&](TweenId i) { return m.Find(i) == nullptr; });
  }
  ids_.push_back(id);
}

}  // namespace engine
