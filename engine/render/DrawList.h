#pragma once
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;
struct TexturedQuad;

struct Vertex {
  Vec2 position;  // screen pixels, origin top-left, y down
  Color color;    // straight alpha; multiplies the texture
  Vec2 uv;        // 0..1, origin at the texture's top-left
};

// Triangles that share one texture and one clip, drawn in one call.
struct DrawBatch {
  const Texture* texture = nullptr;  // null: solid colour
  // Screen pixels with y down: x, y are the top-left corner (unlike Rect's usual y-up use).
  std::optional<Rect> clip;
  // Every vertex has alpha 1 and the texture (if any) no transparent pixel: nothing behind shows
  // through, so the renderer may draw it without blending.
  bool opaque = false;
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // into this batch's vertices
};

// One frame's drawing, in order. Consecutive adds with the same texture, clip and opacity share a
// batch.
// Clear keeps the buffers, so a list reused every frame stops allocating.
class DrawList {
 public:
  // corners: top-left, top-right, bottom-right, bottom-left of the picture, in screen pixels.
  // uv: the part of the texture shown, 0..1 with y down (x, y: its top-left).
  void AddQuad(const Texture* texture, const Vec2 corners[4], Rect uv = {0, 0, 1, 1}, Color tint = Color::White());
  // Indices count from the first of `vertices`; out-of-range ones drop the whole call.
  void AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);

  // Clips nest by intersection (y-down screen pixels, as DrawBatch::clip). While the
  // intersection is empty nothing is added.
  void PushClip(Rect clip);
  void PopClip();
  std::optional<Rect> CurrentClip() const;

  // Holds `owner` (a sprite, a cached text picture) until Clear, so that a texture named by a
  // batch lives as long as the list: a cache evicting mid-frame cannot free it under the draw.
  void Keep(std::shared_ptr<const void> owner);

  void Clear();
  std::span<const DrawBatch> Batches() const { return {batches_.data(), used_}; }
  bool Empty() const { return used_ == 0; }

 private:
  // The batch to append to, started if texture, clip or opacity changed; null while clipped away.
  DrawBatch* BatchFor(const Texture* texture, bool opaque);
  void AppendQuad(const Texture* texture, const TexturedQuad& quad, Color tint, bool opaque);
  bool SplitAroundOpaque(const Texture& texture, const TexturedQuad& quad, Color tint);

  std::vector<DrawBatch> batches_;  // [0, used_) are live; the rest keep their capacity
  size_t used_ = 0;
  std::vector<Rect> clips_;  // intersected stack; back() is current
  std::vector<std::shared_ptr<const void>> kept_;
};

// Whether two lists draw the same frame: the same batches in order, each with the same texture,
// clip, vertices and indices. A frame equal to the one on screen need not be drawn again.
bool SameDrawing(const DrawList& a, const DrawList& b);

// Whether every triangle of a textured batch maps texels onto pixels one to one, unscaled,
// unturned and unmirrored, with texel centres on pixel centres. Nearest sampling then gives the
// very pixels linear sampling gives, at a fraction of its cost on a CPU rasteriser.
bool MapsTexelsOneToOne(const DrawBatch& batch);

}  // namespace engine
