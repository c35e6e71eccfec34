/*
 * Declares a lamp with two pictures and a remembered state, which ShowLight changes together.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// One lamp of the stage banner.
class Light : public engine::Component {
 public:
  engine::Ref<engine::Image> _icon;
  std::vector<std::shared_ptr<engine::Sprite>> _listIconSprite;  // 0 off, 1 on

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void ShowLight(bool isShow);
  bool IsOn() const { return on_; }

 private:
  // Starts off, but the icon keeps the template's picture until the first ShowLight.
  bool on_ = false;
};
