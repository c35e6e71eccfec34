/*
 * Shows one photo in an album cell and, on a tap, hands its sprite and page position back to the
 * album that filled it.
 */
#include "game/photos/AlbumItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/gameplay/FindManager.h"
#include "game/photos/Album.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(AlbumItem)

void AlbumItem::Configure(TemplateReader& reader) {
  reader.Bind("_photo", _photo);
  reader.Bind("_button", _button);
}

void AlbumItem::Awake() {
  Ref<AlbumItem> self(this);
  if (_button)
    _button->onClick.Add([self] {
      if (self) self->OnClickAlbumItem();
    });
}

// Runs again whenever a page reuses the cell. The picture and index must change together, or a tap
// would show one photo while the album reads the look of another.
void AlbumItem::SetInfoAlbumItem(std::shared_ptr<Sprite> img, int index, Album* album) {
  if (_photo) _photo->sprite = std::move(img);
  _index = index;
  _album = album;
}

void AlbumItem::OnClickAlbumItem() {
  if (AudioManager* audio = FindManager<AudioManager>()) audio->PlaySound(Configs::SOUND_INDEX::BUTTON, 1);
  if (_album) _album->ShowPhoto(_photo ? _photo->sprite : nullptr, _index);
}
