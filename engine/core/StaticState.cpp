/*
 * Keeps reset callbacks in a list built on first use, so static initializers elsewhere can
 * register; ResetAll runs them in registration order.
 */
#include "engine/core/StaticState.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void StaticState::OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void StaticState::ResetAll() {
  for (auto& r : Resets()) {
    if (r) r();
  }
}

}  // namespace engine
