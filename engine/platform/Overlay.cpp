#include "engine/platform/Overlay.h"

#include <algorithm>

namespace engine {
namespace {
// Never destroyed: overlays owned by other statics remove themselves at exit, after this
// file's statics would be gone.
std::vector<Overlay*>& List() {
  static auto* list = new std::vector<Overlay*>;
  return *list;
}
}  // namespace

void OverlayStack::Add(Overlay* overlay) {
  if (overlay && std::find(List().begin(), List().end(), overlay) == List().end()) List().push_back(overlay);
}

void OverlayStack::Remove(Overlay* overlay) { std::erase(List(), overlay); }

const std::vector<Overlay*>& OverlayStack::All() { return List(); }

bool OverlayStack::GameSuspended() {
  return std::any_of(List().begin(), List().end(), [](Overlay* o) { return o->SuspendsGame(); });
}

bool OverlayStack::AnyVisible() {
  return std::any_of(List().begin(), List().end(), [](Overlay* o) { return o->Visible(); });
}

std::optional<size_t> OverlayStack::TopCover() {
  std::optional<size_t> top;
  for (size_t i = 0; i < List().size(); ++i)
    if (List()[i]->Visible() && List()[i]->CoversScreen()) top = i;
  return top;
}

}  // namespace engine
