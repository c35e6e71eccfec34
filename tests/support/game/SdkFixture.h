/*
 * Turns remote-config rows written by a test into a shared read-only asset, then hands that asset
 * to a Firebase manager placed on a fresh node, so a test builds the asset first and passes it on.
 */
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "game/analytics/FirebaseManager.h"
#include "game/analytics/QN_RemoteConfig.h"
#include "support/ServicesFixture.h"

// The service fixture with the game's remote config asset and Firebase manager at hand.
class SdkFixture : public ServicesFixture {
 protected:
  static std::shared_ptr<const QuorinSDK::QN_RemoteConfig> Asset(std::vector<QuorinSDK::RemoteConfigData> rows) {
    return std::make_shared<QuorinSDK::QN_RemoteConfig>(std::move(rows));
  }
  FirebaseManager* AddFirebase(std::shared_ptr<const QuorinSDK::QN_RemoteConfig> asset) {
    auto* firebase = engine::Node::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    firebase->UseRemoteConfig(std::move(asset));
    return firebase;
  }
};
