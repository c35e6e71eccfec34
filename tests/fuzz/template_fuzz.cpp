// Any bytes as a template: refused with a warning, or built into nodes with error lines for the
// bad values; never an exception, a crash or an overflowing cast.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/storage/OutsideJson.h"
#include "tests/fuzz/FuzzQuiet.h"

namespace {
std::unique_ptr<engine::World> g_world;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QuietFuzzLog();
  engine::Resources::SetRoot("/nonexistent-pomelle-fuzz");  // included templates and pictures are missing
  g_world = std::make_unique<engine::World>();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const nlohmann::json j = engine::OutsideJson::Parse(bytes);
  if (j.is_discarded()) return 0;
  auto t = engine::Template::FromJson(j, "Fuzz/Input");
  if (!t) return 0;
  (void)t->RootComponentType();
  if (engine::Node* n = engine::Instantiate(*t, nullptr)) engine::DestroyImmediate(n);
  return 0;
}
