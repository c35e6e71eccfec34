#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"
#include "game/tool/ToolData.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

// A default-skin-mode tile: a click dresses the preview doll in the item; the tick marks the item
// the working default skin holds.
//
// Template properties: "_img", "_tick".
class DefaultItemTool : public engine::Component {
 public:
  engine::Ref<engine::Image> _img;
  engine::Ref<engine::Node> _tick;
  engine::Ref<engine::Text> _nameText;
  Configs::ITEM_TYPE _catalogueType = Configs::ITEM_TYPE::SKIN;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void SetInfo(const ToolData& data);
  void SetTick(bool on);
  bool IsTicked() const;
  const std::string& SpriteName() const { return name_; }
  void OnClickItem();

 private:
  std::string name_;
};
