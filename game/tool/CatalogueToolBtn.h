#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

// A category button of the authoring screen; its mask marks the category shown.
//
// Template properties: "_icon", "_mask" (node paths), "_progress" (a TOOL_PROGRESS number).
class CatalogueToolBtn : public engine::Component {
 public:
  engine::Ref<engine::Image> _icon;
  Configs::TOOL_PROGRESS _progress = Configs::TOOL_PROGRESS::SKIN;
  engine::Ref<engine::Node> _mask;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void Start() override;
  void OnClickCatalogueToolBtn();
  void SetSelected(bool selected);
};
