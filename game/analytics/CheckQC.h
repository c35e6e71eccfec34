#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorinSDK {

// The "hien_qc" switch. Its designer value seeds the preference once per installation; after
// that only the remote value changes it. Nothing in the game acts on it.
class CheckQC : public engine::Component {
 public:
  static constexpr const char* kSwitchKey = "hien_qc";
  static constexpr const char* kSeededKey = "remote_check_qc";

  bool _isEnableQC = false;

  static CheckQC* Instance() { return instance_.Get(); }

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void OnDestroy() override;

  bool ReceivedRemote() const { return received_; }

 private:
  static inline engine::Ref<CheckQC> instance_;
  int token_ = 0;
  bool received_ = false;
};

}  // namespace QuorinSDK

using QuorinSDK::CheckQC;
