/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera's
 * node. Both conversions derive the view's size from orthographicSize and the screen's aspect, so
 * they must change together to stay inverses. Neither takes the node's rotation or scale into
 * account.
 */
#include "engine/core/Camera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/resources/Template.h"

namespace engine {

POMELLE_REGISTER_COMPONENT(Camera)

void Camera::Configure(TemplateReader& reader) {
  reader.Read("orthographicSize", orthographicSize);
  reader.Read("isMain", isMain);
  reader.Read("backgroundColor", backgroundColor);
}

float Camera::Aspect() const {
  // A screen without height counts as square, which avoids dividing by zero.
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 c = GetNode() ? GetNode()->Position() : Vec3{};
  float h = orthographicSize * 2, w = h * Aspect();
  float u = Screen::width() > 0 ? screen.x / Screen::width() : 0.5f;
  float v = Screen::height() > 0 ? screen.y / Screen::height() : 0.5f;
  // With size 6.4 on a 720 by 1280 screen the view is 7.2 by 12.8 units, so pixel x 720 lands 3.6
  // right of the centre.
  return {c.x + (u - 0.5f) * w, c.y + (v - 0.5f) * h, 0};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = GetNode() ? GetNode()->Position() : Vec3{};
  float h = orthographicSize * 2, w = h * Aspect();
  return {((world.x - c.x) / w + 0.5f) * Screen::width(), ((world.y - c.y) / h + 0.5f) * Screen::height(), 0};
}

Camera* Camera::Main() {
  World* world = World::Current();
  if (!world) return nullptr;
  for (Camera* cam : world->FindObjectsOfType<Camera>()) {
    if (cam->isMain && cam->Enabled()) return cam;
  }
  return nullptr;
}

}  // namespace engine
