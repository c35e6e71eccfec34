#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/core/Singleton.h"

// The consent flow run once at start: update the consent information, show the form when one
// is required, then start the ad services unless the answer forbids ad requests.
class UMPManager : public Singleton<UMPManager> {
 public:
  struct Utility {
    // MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
    static std::string Md5Sum(const std::string& text);
  };

  // Build settings ("consent" section of the service settings: "debug", "testDeviceIds").
  bool _isDebug = false;
  std::vector<std::string> _testDeviceIds;

  void Awake() override;
  void InitUMP(std::function<void()> callback, std::function<void()> pauseFunc, std::function<void()> resumeFunc);

  // This installation's id in the hashed, upper-case form test-device lists use. The desktop has
  // no secure device setting; the platform's per-installation id stands in for it.
  static std::string GetAndroidAdMobID();

 private:
  void OnUpdated(bool failed);
  void OnDismissed(bool failed);
  void RunCallback();

  std::function<void()> _callback;
  std::function<void()> _pauseFunc;
  std::function<void()> _resumeFunc;
  bool started_ = false;
};
