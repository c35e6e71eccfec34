#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

namespace {

// Rectangles that do not meet give a zero size, not a negative one: x spans 0..10 and 20..30 give
// x0 = 20, x1 = 10, width 0.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}

bool IsWhole(const Rect& r) { return r.x <= 0 && r.y <= 0 && r.width >= 1 && r.height >= 1; }

// Cuts a quad down to the part of its texture that is not transparent. Outside that part every
// sample is transparent and blends to nothing, so the pixels are the same for less filling (on a
// CPU rasteriser, a figure's transparent margins cost as much as its body). Only a parallelogram
// is cut. False when nothing of the quad shows.
bool CutToContent(const Texture& texture, TexturedQuad& quad) {
  const Rect content = texture.ContentUv();
  if (IsWhole(content)) return true;
  const auto [s0, s1] = quad.AcrossIn(content.x, content.x + content.width);
  const auto [t0, t1] = quad.DownIn(content.y, content.y + content.height);
  if (s0 >= s1 || t0 >= t1) return false;
  if ((s0 <= 0 && s1 >= 1 && t0 <= 0 && t1 >= 1) || !quad.IsParallelogram()) return true;
  quad = quad.Part(s0, s1, t0, t1);
  return true;
}

// Whether every texel a quad samples is opaque.
bool SamplesOnlyOpaque(const Texture& texture, const TexturedQuad& quad) {
  if (texture.Opaque()) return true;
  const Rect o = texture.OpaqueUv();
  if (o.width <= 0 || o.height <= 0) return false;
  const float u0 = std::min(quad.uv.x, quad.uv.x + quad.uv.width), u1 = std::max(quad.uv.x, quad.uv.x + quad.uv.width);
  const float v0 = std::min(quad.uv.y, quad.uv.y + quad.uv.height),
              v1 = std::max(quad.uv.y, quad.uv.y + quad.uv.height);
  return u0 >= o.x && u1 <= o.x + o.width && v0 >= o.y && v1 <= o.y + o.height;
}

// Below a rasteriser tile's worth of pixels an opaque piece saves less than its own draw call.
constexpr float kLeastOpaquePiece = 64 * 64;

}  // namespace

void DrawList::AppendQuad(const Texture* texture, const TexturedQuad& quad, Color tint, bool opaque) {
  DrawBatch* batch = BatchFor(texture, opaque);
  if (!batch) return;
  const int base = static_cast<int>(batch->vertices.size());
  const float u0 = quad.uv.x, v0 = quad.uv.y, u1 = quad.uv.x + quad.uv.width, v1 = quad.uv.y + quad.uv.height;
  batch->vertices.push_back({quad.corners[0], tint, {u0, v0}});
  batch->vertices.push_back({quad.corners[1], tint, {u1, v0}});
  batch->vertices.push_back({quad.corners[2], tint, {u1, v1}});
  batch->vertices.push_back({quad.corners[3], tint, {u0, v1}});
  for (int i : {0, 1, 2, 0, 2, 3}) batch->indices.push_back(base + i);
}

// A picture partly opaque is drawn as its opaque middle without blending, which also spares a
// rasteriser what lies under it, and the eight pieces around it blended: a 3 x 3 grid, so that
// neighbours share whole edges and leave no seam. False when not worth it.
bool DrawList::SplitAroundOpaque(const Texture& texture, const TexturedQuad& quad, Color tint) {
  const Rect o = texture.OpaqueUv();
  if (o.width <= 0 || o.height <= 0 || !quad.IsParallelogram()) return false;
  const auto [s1, s2] = quad.AcrossIn(o.x, o.x + o.width);
  const auto [t1, t2] = quad.DownIn(o.y, o.y + o.height);
  if (s1 >= s2 || t1 >= t2 || quad.Area() * (s2 - s1) * (t2 - t1) < kLeastOpaquePiece) return false;
  AppendQuad(&texture, quad.Part(s1, s2, t1, t2), tint, true);
  const float s[4] = {0, s1, s2, 1}, t[4] = {0, t1, t2, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if ((row == 1 && col == 1) || s[col] >= s[col + 1] || t[row] >= t[row + 1]) continue;
      AppendQuad(&texture, quad.Part(s[col], s[col + 1], t[row], t[row + 1]), tint, false);
    }
  }
  return true;
}

DrawBatch* DrawList::BatchFor(const Texture* texture, bool opaque) {
  const std::optional<Rect> clip = CurrentClip();
  if (clip && (clip->width <= 0 || clip->height <= 0)) return nullptr;
  if (used_ > 0) {
    DrawBatch& last = batches_[used_ - 1];
    if (last.texture == texture && last.opaque == opaque && SameClip(last.clip, clip)) return &last;
  }
  if (used_ == batches_.size()) batches_.emplace_back();
  DrawBatch& batch = batches_[used_++];
  batch.texture = texture;
  batch.clip = clip;
  batch.opaque = opaque;
  batch.vertices.clear();
  batch.indices.clear();
  return &batch;
}

void DrawList::AddQuad(const Texture* texture, const Vec2 corners[4], Rect uv, Color tint) {
  TexturedQuad quad{{corners[0], corners[1], corners[2], corners[3]}, uv};
  if (!texture) return AppendQuad(nullptr, quad, tint, tint.a >= 1);
  if (!CutToContent(*texture, quad)) return;
  if (tint.a >= 1 && SamplesOnlyOpaque(*texture, quad)) return AppendQuad(texture, quad, tint, true);
  if (tint.a >= 1 && SplitAroundOpaque(*texture, quad, tint)) return;
  AppendQuad(texture, quad, tint, false);
}

void DrawList::AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  const int count = static_cast<int>(vertices.size());
  if (indices.size() % 3 != 0 ||
      std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) {
    Log::Warning("DrawList: dropped triangles with bad indices (", indices.size(), " indices, ", count, " vertices)");
    return;
  }
  if (indices.empty()) return;
  const bool opaque = (!texture || texture->Opaque()) &&
                      std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) { return v.color.a >= 1; });
  DrawBatch* batch = BatchFor(texture, opaque);
  if (!batch) return;
  const int base = static_cast<int>(batch->vertices.size());
  batch->vertices.insert(batch->vertices.end(), vertices.begin(), vertices.end());
  for (int i : indices) batch->indices.push_back(base + i);
}

void DrawList::PushClip(Rect clip) {
  clip.width = std::max(0.0f, clip.width);
  clip.height = std::max(0.0f, clip.height);
  // Each entry is already cut by its parents, so popping restores the outer clip without
  // recomputing.
  clips_.push_back(clips_.empty() ? clip : Intersect(clips_.back(), clip));
}

void DrawList::PopClip() {
  if (clips_.empty()) {
    Log::Warning("DrawList: PopClip without PushClip");
    return;
  }
  clips_.pop_back();
}

std::optional<Rect> DrawList::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  return clips_.back();
}

void DrawList::Keep(std::shared_ptr<const void> owner) {
  // The same picture is usually drawn several times in a row.
  if (owner && (kept_.empty() || kept_.back() != owner)) kept_.push_back(std::move(owner));
}

void DrawList::Clear() {
  used_ = 0;
  clips_.clear();
  kept_.clear();
}

namespace {

template <typename T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBatch(const DrawBatch& a, const DrawBatch& b) {
  // Naming every member makes a field added to DrawBatch fail to compile here until it is
  // compared too.
  const auto& [texture, clip, opaque, vertices, indices] = a;
  return texture == b.texture && SameClip(clip, b.clip) && opaque == b.opaque && SameBytes(vertices, b.vertices) &&
         SameBytes(indices, b.indices);
}

}  // namespace

bool MapsTexelsOneToOne(const DrawBatch& batch) {
  if (!batch.texture || batch.indices.empty()) return false;
  const float w = static_cast<float>(batch.texture->Width()), h = static_cast<float>(batch.texture->Height());
  // Far below what a linear sample could show: a hundredth of a pixel.
  constexpr float kEps = 0.01f;
  auto near = [](float a, float b) { return std::fabs(a - b) <= kEps; };
  for (size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
    const Vertex& a = batch.vertices[static_cast<size_t>(batch.indices[i])];
    const float ox = a.position.x - a.uv.x * w, oy = a.position.y - a.uv.y * h;
    if (!near(ox, std::round(ox)) || !near(oy, std::round(oy))) return false;
    for (size_t k = 1; k < 3; ++k) {
      const Vertex& b = batch.vertices[static_cast<size_t>(batch.indices[i + k])];
      if (!near(b.position.x - b.uv.x * w, ox) || !near(b.position.y - b.uv.y * h, oy)) return false;
    }
  }
  return true;
}

bool SameDrawing(const DrawList& a, const DrawList& b) {
  // Vertices hold floats only, so equal bytes are equal values; a NaN or -0 that differs only
  // in its bits counts as a change, which costs one redraw at most.
  static_assert(sizeof(Vertex) == 8 * sizeof(float));
  auto x = a.Batches(), y = b.Batches();
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (!SameBatch(x[i], y[i])) return false;
  }
  return true;
}

}  // namespace engine
