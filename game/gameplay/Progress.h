#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/Configs.h"
#include "game/gameplay/StepSO.h"

namespace engine {
class HorizontalLayoutGroup;
class Template;
}  // namespace engine
class ProgressItem;

// The dressing's stages and steps: which step follows or precedes the current one (bottom and coat
// are skipped while a dress is worn; after the last stage come the background and the camera), the
// icon row of the current stage, and the doll framing of each step. The current step itself is
// UserData::CurrentProgress; the gameplay writes it with the answers given here.
//
// The rules assume four stages of equal size holding EYES..EARRING in order; the icons are made
// once and reused for every stage.
class Progress : public engine::Component {
 public:
  using PROGRESS_TYPE = Configs::PROGRESS_TYPE;

  std::vector<StepSO> _listStep;
  std::shared_ptr<engine::Template> _progressItem_Pref;
  engine::Ref<engine::HorizontalLayoutGroup> _layoutGroup;
  std::vector<engine::Ref<ProgressItem>> _listProgressItem;
  bool IsWasNextStep = false;  // the latest forward move left its stage

  static constexpr float kSpacingTwoSteps = 237;
  static constexpr float kSpacingThreeSteps = 90;
  static constexpr float kIconScale = 1.2f;
  static constexpr int kLastStage = 3;

  // "_listStep": stage files by resource path, in order.
  void Configure(engine::TemplateReader& reader) override;
  void Start() override;

  // The first stage holding the current step; 0 for the steps after the dressing.
  int Step() const;
  PROGRESS_TYPE GetProgress(int add, bool isWearDress);
  PROGRESS_TYPE GetMaxProgress() const;
  void SetUpProgress();
  // Shows on each icon whether the player locked its step.
  void RefreshLocks();

  // Every step of every stage, in order.
  const std::vector<PROGRESS_TYPE>& ProgressList();
  // The node the icons sit in (this component's own).
  engine::Node* Row() const { return GetNode(); }

 private:
  PROGRESS_TYPE CheckDressUpProgress(bool isNext);
  const ProgressSO* CurrentProgressSO() const;

  std::vector<PROGRESS_TYPE> _progressList;
  bool built_ = false;
};
