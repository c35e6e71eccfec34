#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DrawList;
class Renderer;

// A layer above the canvas (full-screen ads, consent forms). While one that suspends the game is
// showing, the loop runs no game frames but keeps updating, drawing and feeding input to it.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual bool Visible() const = 0;
  virtual bool SuspendsGame() const { return Visible(); }
  virtual void Update(double unscaledSeconds) = 0;
  // Screen pixels, y down, of the whole output.
  virtual void Draw(DrawList& list, Renderer& renderer, Vec2 screen) = 0;
  // Draw paints the whole screen at full opacity while visible: the canvases and the overlays
  // below it are then not drawn at all.
  virtual bool CoversScreen() const { return false; }
  // Pointer in screen pixels, y down. Return true to keep the event from the game.
  virtual bool OnPointer(bool down, bool up, Vec2 position) = 0;
};

// Overlays in drawing order (last on top). Owners add and remove themselves.
class OverlayStack {
 public:
  static void Add(Overlay* overlay);
  static void Remove(Overlay* overlay);
  static const std::vector<Overlay*>& All();
  static bool GameSuspended();
  static bool AnyVisible();
  // The index in All() of the last visible overlay that covers the screen: drawing starts there
  // and the canvases are hidden. None when nothing covers.
  static std::optional<size_t> TopCover();
};

}  // namespace engine
