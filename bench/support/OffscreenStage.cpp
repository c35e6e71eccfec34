/*
 * Opens a hidden window with the engine's renderer and draws a world's canvases into it. The
 * constructor returns early with why set on a failure, and since world is made last, a null world
 * means the stage did not open. Build and DrawFrame need both world and renderer, so Open() has to
 * be true first.
 */
#include "OffscreenStage.h"

#include <cstdlib>

#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "support/BenchMain.h"

using namespace engine;

OffscreenStage::OffscreenStage() {
  // The final 0 keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("no video: ") + SDL_GetError();
    return;
  }
  SdlRenderer::PrepareWindow();
  window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
  if (!window) {
    why = std::string("no window: ") + SDL_GetError();
    return;
  }
  renderer = SdlRenderer::Create(window, true);
  if (renderer) renderer->SetOwnShaders(true);  // as the game draws after its first frame
  why = bench::NotGl(renderer ? renderer->Name() : nullptr);
  if (!why.empty()) return;
  Screen::Set(720, 1280);
  world = std::make_unique<World>();
}

OffscreenStage::~OffscreenStage() {
  world.reset();
  // The renderer was created on the window, so it is released first.
  renderer.reset();
  if (window) SDL_DestroyWindow(window);
}

Node* OffscreenStage::AddCanvas() {
  Node* canvas = Node::Create("Canvas");
  canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
  canvas->AddComponent<Canvas>();
  return canvas;
}

void OffscreenStage::Build() {
  list.Clear();
  CanvasRenderer::Build(*world, *renderer, list);
}

void OffscreenStage::DrawFrame() {
  Build();
  renderer->Begin(Color{1, 0.973f, 0.941f, 1});
  renderer->Draw(list);
  Sync();
}

void OffscreenStage::Sync() {
  uint8_t px[4];
  SDL_Rect r{0, 0, 1, 1};
  SDL_RenderReadPixels(renderer->Handle(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
}
