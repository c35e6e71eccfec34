#pragma once
#include "game/ui/Popup.h"

// Placeholder for the photo album, so that UIManager can hold and load it; its own work comes later.
class Album : public Popup {
 public:
  void SetUpAlbum() {}
};
