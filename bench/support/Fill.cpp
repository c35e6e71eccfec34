/*
 * Measures how much a draw list asks to be filled by summing triangle areas per batch and dividing
 * by the screen's area. Overlapping triangles each count, so two full-screen quads give 2 screens.
 */
#include "support/Fill.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/DrawList.h"

namespace bench {

namespace {

double Area(const engine::DrawBatch& b) {
  double area = 0;
  for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
    const engine::Vec2 p = b.vertices[b.indices[i]].position, q = b.vertices[b.indices[i + 1]].position,
                       r = b.vertices[b.indices[i + 2]].position;
    // Half the cross product of two edges, made positive for either winding: a 10 by 10 quad's two
    // triangles give 50 each.
    area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return area;
}

}  // namespace

Fill FillOf(const engine::DrawList& list) {
  Fill fill;
  double all = 0, opaque = 0, exact = 0;
  for (const engine::DrawBatch& b : list.Batches()) {
    const double area = Area(b);
    all += area;
    if (b.opaque) opaque += area;
    if (engine::MapsTexelsOneToOne(b)) {
      exact += area;
      ++fill.oneToOneBatches;
    }
  }
  const double screen = static_cast<double>(engine::Screen::width()) * engine::Screen::height();
  fill.screens = all / screen;
  fill.opaqueShare = all > 0 ? opaque / all : 0;
  fill.oneToOneScreens = exact / screen;
  return fill;
}

}  // namespace bench
