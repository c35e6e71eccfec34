#pragma once
#include "game/core/Singleton.h"

// Drives the dress-up gameplay. Until the gameplay lands it only carries the flags other
// managers read.
class GameController : public Singleton<GameController> {
 public:
  bool isFirstShowCollap = true;  // the first collapsible banner of the run is still to come
  bool IsIngame = false;          // true while a doll is being dressed

  void SetUpGamePlay();
};
