/*
 * Seeds the switch preference on the first run, then waits for a single remote-config announcement
 * and stops listening.
 */
#include "game/analytics/CheckQC.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Template.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/QN_Utils.h"

POMELLE_REGISTER_COMPONENT(CheckQC)

using engine::PlayerPrefs;

namespace QuorinSDK {

void CheckQC::Configure(engine::TemplateReader& reader) { reader.Read("_isEnableQC", _isEnableQC); }

void CheckQC::Awake() {
  instance_ = engine::Ref<CheckQC>(this);
  if (!GetNode()->Parent()) engine::DontDestroyOnLoad(GetNode());
  // A separate marker records the seeding, so a remote value stored under the switch key is not
  // overwritten at the next launch.
  if (PlayerPrefs::GetInt(kSeededKey, 0) != 1) {
    PlayerPrefs::SetInt(kSwitchKey, QN_Utils::BoolToInt(_isEnableQC));
    PlayerPrefs::SetInt(kSeededKey, 1);
  }
  engine::Ref<CheckQC> self(this);
  token_ = FirebaseManager::OnRemoteConfigFetched.Add([self](bool fetched) {
    CheckQC* qc = self.Get();
    if (!qc || qc->received_) return;
    // An announcement of false, a failed first fetch, counts as received too and ends the
    // subscription.
    qc->received_ = true;
    FirebaseManager::OnRemoteConfigFetched.Remove(qc->token_);
    // Zero means not subscribed, which keeps OnDestroy from removing the token again.
    qc->token_ = 0;
    QN_Utils::LogDebug(std::string("CheckQC remote config fetched: ") + QN_Utils::BoolText(fetched));
  });
}

void CheckQC::OnDestroy() {
  if (token_) FirebaseManager::OnRemoteConfigFetched.Remove(token_);
  token_ = 0;
}

}  // namespace QuorinSDK
