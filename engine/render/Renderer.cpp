#include "engine/render/Renderer.h"

namespace engine {

namespace {
uint64_t nextRendererId = 1;  // main thread only, as renderers are
}

Renderer::Renderer() : id_(nextRendererId++) {}

}  // namespace engine
