#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine
class Album;

// One thumbnail cell of the album; a tap opens its photo in the full view.
class AlbumItem : public engine::Component {
 public:
  engine::Ref<engine::Image> _photo;
  engine::Ref<Album> _album;
  int _index = 0;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetInfoAlbumItem(std::shared_ptr<engine::Sprite> img, int index, Album* album);
  void OnClickAlbumItem();

 private:
  engine::Ref<engine::Button> _button;
};
