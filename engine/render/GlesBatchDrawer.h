#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

// Draws a DrawList's batches with the engine's own shaders on the GL ES 2 context of SDL's
// "opengles2" renderer. SDL's shader multiplies every texel by the vertex colour; most of our
// pictures are drawn untinted, and on a CPU rasteriser that multiply is a third of an opaque
// full-screen copy. Here an untinted batch samples only, a tinted one multiplies, a solid one
// fills: the same pixels as SDL's geometry, for less work.
//
// SDL keeps its own record of the GL state and trusts it: every draw saves the state it changes
// and puts it back (textures are bound through SDL, which notes them), so SDL's own drawing
// (clears, read-backs, targets, other callers) goes on as before. Main thread only, on the
// renderer's context.
class GlesBatchDrawer {
 public:
  // On `context`, the GL context SDL made for `renderer`. Null (with one logged line) when it
  // lacks what it needs or a shader fails.
  static std::unique_ptr<GlesBatchDrawer> Create(SDL_Renderer* renderer, void* context);
  ~GlesBatchDrawer();
  GlesBatchDrawer(const GlesBatchDrawer&) = delete;
  GlesBatchDrawer& operator=(const GlesBatchDrawer&) = delete;

  // `handles[i]` is the SDL texture of batch i: null for a solid batch; a textured batch without
  // one is skipped. `width` x `height` is the current
  // target's size; `toTarget` says whether it is a render target (rows kept top first) or the
  // window (GL's rows bottom first). Batches whose clip rounds away are skipped.
  void Draw(const DrawList& list, const std::vector<SDL_Texture*>& handles, int width, int height, bool toTarget);

  struct Functions;
  struct Programs;

 private:
  GlesBatchDrawer(SDL_Renderer* renderer, SDL_Window* window, void* context, std::unique_ptr<Functions> gl,
                  std::unique_ptr<Programs> programs);
  void MakeCurrent() const;

  struct GlVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };

  SDL_Renderer* renderer_;
  SDL_Window* window_;
  void* context_;  // SDL_GLContext
  std::unique_ptr<Functions> gl_;
  std::unique_ptr<Programs> programs_;
  unsigned buffer_ = 0;
  std::vector<GlVertex> vertices_;  // the frame's triangles, indices expanded; reused
  struct Span {
    int first, count;  // of vertices_
    bool tinted;       // some vertex colour is not opaque white
  };
  std::vector<Span> spans_;  // per batch
};

}  // namespace engine
