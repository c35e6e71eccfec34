#pragma once
#include "engine/core/Component.h"

class DollController;

// The first doll's face-wash scene with the prince. For now it hands straight back to the
// gameplay; the scene itself comes with the face-wash work.
class PrinceDrama : public engine::Component {
 public:
  void SetUpDrama(DollController* doll);
  int SetUpCount() const { return setUpCount_; }

 private:
  int setUpCount_ = 0;
};
