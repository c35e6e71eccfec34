/*
 * Tells the current world that the game lost or regained focus and pause, in mirrored order, with
 * a flag raised for the length of the calls; without a world nothing is sent.
 */
#include "services/ads/AdScreen.h"

#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace services {
namespace {
bool g_broadcasting = false;

// Lowers the flag on scope exit, even if a listener throws.
struct Broadcast {
  Broadcast() { g_broadcasting = true; }
  ~Broadcast() { g_broadcasting = false; }
};
}  // namespace

void AdScreen::Opened() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  Broadcast b;
  world->BroadcastFocus(false);
  world->BroadcastPause(true);
}

void AdScreen::Closing() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  Broadcast b;
  world->BroadcastPause(false);
  world->BroadcastFocus(true);
}

bool AdScreen::Broadcasting() { return g_broadcasting; }

bool AdScreen::Unattended() {
  engine::Application* app = engine::Application::Current();
  return app && app->config().headless && !app->config().driven;
}

}  // namespace services
