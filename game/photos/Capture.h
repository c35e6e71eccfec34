#pragma once
#include "engine/core/Component.h"

// The photo screen of the dress-up flow. For now it only opens over the gameplay when the doll
// has reached the camera height; poses, the shot and the save come with the photo work.
class Capture : public engine::Component {
 public:
  void SetUpCapture();
  void Show(bool isShow);
  bool IsShown() const;
  int SetUpCount() const { return setUpCount_; }

 private:
  int setUpCount_ = 0;
};
