#pragma once
#include "engine/core/Component.h"

class DollController;

// The battle screen after the photo. For now it opens and closes only; the match, the bot doll
// and the audience come with the battle work, and so does lending the player's doll to it.
class Battle : public engine::Component {
 public:
  void SetUpBattle(DollController* doll);
  // Gives the player's doll back to the gameplay's doll holder; nothing is lent yet.
  void BackPlayerDollToGamePlay();
  void Show(bool isShow);
  bool IsShown() const;
  int SetUpCount() const { return setUpCount_; }

 private:
  int setUpCount_ = 0;
};
