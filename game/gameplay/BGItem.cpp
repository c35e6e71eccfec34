/*
 * Shows one preview picture and, when tapped, asks GameController to apply the background with the
 * same index. The border is not set here on a tap: GameController answers by calling SetCurrent on
 * the tiles.
 */
#include "game/gameplay/BGItem.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/NextPrevStepBtn.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(BGItem)

void BGItem::Configure(TemplateReader& reader) {
  reader.Bind("_img", _img);
  reader.Bind("_border", _border);
}

void BGItem::Awake() {
  if (auto* button = GetComponent<Button>()) button->onClick.Add([this] { OnClickBGItem(); });
}

void BGItem::SetUpBgItem(std::shared_ptr<Sprite> img, int bgIndex) {
  // Stored before the image check, so a tile without an image still selects its own background.
  _bgIndex = bgIndex;
  if (!_img) return;
  _img->sprite = std::move(img);
  _img->SetNativeSize();
}

void BGItem::SetCurrent(int index) {
  if (_border) _border->SetActive(index == _bgIndex);
}

bool BGItem::IsMarked() const { return _border && _border->ActiveSelf(); }

void BGItem::OnClickBGItem() {
  GameController* game = GameController::Instance();
  if (!game) return;
  game->SetBG(_bgIndex, true);
  if (game->_nextBtn) game->_nextBtn->ShowButton(true);
}
