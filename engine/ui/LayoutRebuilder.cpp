/*
 * Runs the layouts of a subtree and remembers which sources they read. Rebuild and PreferredSizeOf
 * register sources through Watch; PollSources later asks them for changes and reports once to
 * Node, however many changed.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

struct Watched {
  Ref<Component> owner;  // the source lives as long as its component
  LayoutSource* source;
};

std::vector<Watched>& WatchList() {
  static std::vector<Watched> list;
  return list;
}

}  // namespace

void LayoutRebuilder::Rebuild(Node& node) {
  if (!node.ActiveInHierarchy() || node.DestroyPending()) return;
  // Children go first, as a parent's size may depend on theirs; the fitter then sizes the node
  // before its group arranges within it.
  for (auto& child : node.Children()) Rebuild(*child);
  auto* fitter = node.GetComponent<ContentSizeFitter>();
  if (fitter && fitter->Enabled()) {
    Watch(*fitter, *fitter);
    fitter->Fit();
  }
  auto* group = node.GetComponent<LayoutGroup>();
  if (group && group->Enabled()) {
    Watch(*group, *group);
    group->Arrange();
  }
}

void LayoutRebuilder::Watch(const Component& owner, LayoutSource& source) {
  if (source.watched_) return;
  source.watched_ = true;
  // Takes the present values as the baseline, so the next poll reports later changes alone.
  source.TakeLayoutInputs();
  WatchList().push_back({Ref<Component>(const_cast<Component*>(&owner)), &source});
}

void LayoutRebuilder::PollSources() {
  auto& list = WatchList();
  bool changed = false;
  std::erase_if(list, [&](Watched& w) {
    if (!w.owner) return true;
    // Every source takes its new values, so one change is reported once.
    if (w.source->TakeLayoutInputs()) changed = true;
    return false;
  });
  if (changed) Node::LayoutChanged();
}

}  // namespace engine
