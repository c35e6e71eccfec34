#pragma once
#include "engine/core/Component.h"

// The photo screen of the dress-up flow. For now it only opens over the gameplay when the doll
// has reached the camera height; poses, the shot and the save come with the photo work.
class Capture : public engine::Component {
 public:
  void SetUpCapture();
  void Show(bool isShow);
  bool IsShown() const;
  // Brings back the capture's controls over the battle's end; nothing to show yet.
  void JustShowUI();
  int SetUpCount() const { return setUpCount_; }
  int JustShowUICount() const { return justShowUICount_; }

 private:
  int setUpCount_ = 0;
  int justShowUICount_ = 0;
};
