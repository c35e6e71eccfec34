/*
 * Builds a row of tappable stars and turns one tap, or the close button, into a stored flag
 * followed by the popup's closing. SetUpRate has to run first: it keeps the caller's follow-up and
 * creates the stars, which report back through SetStar. Both ways out meet in CloseWithFollowUp,
 * which closes through the popup's click lock.
 */
#include "game/ui/Rate.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ProductSettings.h"
#include "engine/ui/Button.h"
#include "game/ads/MediationManager.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/ui/RateStar.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Rate)

void Rate::Configure(TemplateReader& reader) {
  Popup::Configure(reader);
  reader.Read("_rateStars_Pref", _rateStars_Pref);
  reader.Bind("_starsHolder", _starsHolder);
  reader.Bind("_closeButton", _closeButton);
}

void Rate::Awake() {
  Popup::Awake();
  if (_closeButton) _closeButton->onClick.Add([this] { OnClickClose(); });
}

std::string Rate::StoreLink() { return "market://details?id=" + std::string(ProductSettings::kPackageId); }

void Rate::SetUpRate(Callback callback) {
  _callback = std::move(callback);
  Node* holder = _starsHolder.Get();
  if (!holder) return;
  Utils::ClearItems(holder);
  // Stars are numbered from 1, so the closing SetStar(0, false) draws the whole row empty without
  // counting as an answer. Without a star template the loop makes none.
  for (int i = 1; i <= kStarCount && _rateStars_Pref; ++i) {
    if (RateStar* star = InstantiateAs<RateStar>(*_rateStars_Pref, holder, false)) star->SetUpRateStar(i, this);
  }
  SetStar(0, false);
}

void Rate::SetStar(int numberStar, bool isClick) {
  // A tap while the popup opens or closes is ignored, so the store cannot open twice.
  if (isClick && !_isAllowClick) return;
  // With 3, stars 1 to 3 are filled and 4 and 5 empty; the flag is stored and the popup closes,
  // but no store page opens.
  _currentStarNumber = numberStar;
  if (Node* holder = _starsHolder.Get()) {
    for (auto& child : holder->Children()) {
      if (auto* star = child->GetComponent<RateStar>()) star->ChangeState(numberStar);
    }
  }
  if (!isClick) return;
  if (_currentStarNumber == kStarCount) {
    // The popup closes whether or not the page opened.
    Platform::OpenLink(StoreLink());
    if (MediationManager* mediation = MediationManager::Instance()) mediation->IsSkipResumeAds = true;
  }
  UserData::SetIsShowedRate(true);
  CloseWithFollowUp();
}

void Rate::OnClickClose() {
  PlayButtonSound();
  UserData::SetIsShowedRate(true);
  CloseWithFollowUp();
}

void Rate::CloseWithFollowUp() {
  OnClickHide([this] {
    if (!_callback) return;
    // The member is emptied before the call, so the follow-up runs once and may itself call
    // SetUpRate without having its new callback wiped.
    auto callback = std::move(_callback);
    _callback = nullptr;
    callback();
  });
}
