/*
 * Keeps the canvas scaling rule in step with the screen size. Awake applies it once; Update
 * compares the current size with the stored one and applies it again only when they differ.
 */
#include "game/ui/UIScaler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(UIScaler)

void UIScaler::Awake() { Apply(); }

void UIScaler::Update() {
  if (Vec2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())} != screen_) Apply();
}

void UIScaler::Apply() {
  // Stored before the early return, so an object without a scaler does not try again each frame.
  screen_ = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  auto* scaler = GetComponent<CanvasScaler>();
  if (!scaler) return;
  scaler->matchWidthOrHeight = CanvasScaler::MatchForScreen(screen_);
  if (auto* canvas = GetComponent<Canvas>()) canvas->Layout();
}
