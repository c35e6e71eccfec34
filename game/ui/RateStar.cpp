/*
 * Draws one star as empty or filled and passes taps to the popup that set it up, which answers by
 * calling ChangeState on the whole row.
 */
#include "game/ui/RateStar.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/Rate.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(RateStar)

void RateStar::Configure(TemplateReader& reader) {
  std::vector<std::string> paths;
  reader.Read("_listStarSprite", paths);
  _listStarSprite.clear();
  for (auto& path : paths) _listStarSprite.push_back(Resources::LoadSprite(path));
}

void RateStar::Awake() {
  _icon = GetComponent<Image>();
  _button = GetComponent<Button>();
  if (_button) _button->onClick.Add([this] { OnClickStar(); });
}

void RateStar::SetUpRateStar(int index, Rate* popup) {
  _index = index;
  _rate = popup;
}

void RateStar::ChangeState(int currentStarNumber) {
  if (!_icon || _listStarSprite.size() < 2) return;
  // Star 3 is filled for a count of 3 or more and empty for 2. A count of 0 empties it, as the
  // popup numbers its stars from 1.
  _icon->sprite = _listStarSprite[currentStarNumber >= _index ? 1 : 0];
}

bool RateStar::IsFilled() const { return _icon && _listStarSprite.size() >= 2 && _icon->sprite == _listStarSprite[1]; }

void RateStar::OnClickStar() {
  // The true marks a player's tap, which makes SetStar check the lock and close the popup.
  if (_rate) _rate->SetStar(_index, true);
}
