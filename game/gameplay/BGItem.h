/*
 * Declares a tile that gets its image and border from the template and its background index from
 * SetUpBgItem, then reports taps with that index.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Node;
class Sprite;
}  // namespace engine

// One tile of the background strip.
class BGItem : public engine::Component {
 public:
  engine::Ref<engine::Image> _img;
  engine::Ref<engine::Node> _border;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpBgItem(std::shared_ptr<engine::Sprite> img, int bgIndex);
  void SetCurrent(int index);
  void OnClickBGItem();
  int BgIndex() const { return _bgIndex; }
  bool IsMarked() const;

 private:
  // 0 is also a real background index, not a mark for "unset".
  int _bgIndex = 0;
};
