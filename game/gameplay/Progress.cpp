/*
 * Answers which dressing step comes before or after UserData::CurrentProgress and draws the
 * current stage's icon row to match. The current step is only read here: the caller stores the
 * answer of GetProgress and then calls SetUpProgress, which relabels the icons, frames the doll
 * and refreshes the padlocks. Stage lookups go through Step and IndexIn, while skipping over
 * dress-covered steps walks the flat list of ProgressList. Several tests compare steps with < and
 * >, so they depend on the declaration order of PROGRESS_TYPE.
 */
#include "game/gameplay/Progress.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/resources/Template.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/ads/AppOpenAdManager.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/UserData.h"
#include "game/gameplay/FindManager.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/ProgressItem.h"

using namespace engine;
using PROGRESS_TYPE = Configs::PROGRESS_TYPE;

POMELLE_REGISTER_COMPONENT(Progress)

namespace {

bool IsDressSkipped(PROGRESS_TYPE p) { return p == PROGRESS_TYPE::BOTTOM || p == PROGRESS_TYPE::COAT; }

int IndexIn(const StepSO& stage, PROGRESS_TYPE p) {
  for (size_t i = 0; i < stage._listProgress.size(); ++i) {
    if (stage._listProgress[i]._progressType == p) return static_cast<int>(i);
  }
  return -1;
}

float BannerOffset() { return LayoutDefaults::BannerOffset(FindManager<AppOpenAdManager>()); }

}  // namespace

void Progress::Configure(TemplateReader& reader) {
  std::vector<std::string> stages;
  reader.Read("_listStep", stages);
  if (!stages.empty()) _listStep.clear();
  for (const auto& path : stages) {
    // A stage that fails to load is left out, which moves the later ones one index down.
    if (auto s = StepSO::Load(path)) _listStep.push_back(std::move(*s));
  }
  reader.Read("_progressItem_Pref", _progressItem_Pref);
  reader.Bind("_layoutGroup", _layoutGroup);
}

void Progress::Start() { ProgressList(); }

const std::vector<PROGRESS_TYPE>& Progress::ProgressList() {
  // Normally built on the first frame; the row may be hidden then, so any earlier use builds it.
  if (!built_) {
    // Set once and not cleared, so stages changed after the first use do not reach the flat list.
    built_ = true;
    for (const auto& stage : _listStep) {
      for (const auto& p : stage._listProgress) _progressList.push_back(p._progressType);
    }
  }
  return _progressList;
}

int Progress::Step() const {
  const PROGRESS_TYPE c = UserData::CurrentProgress();
  for (size_t s = 0; s < _listStep.size(); ++s) {
    if (IndexIn(_listStep[s], c) >= 0) return static_cast<int>(s);
  }
  // The same answer as for a step in the first stage; callers tell the two apart by IndexIn
  // returning -1.
  return 0;
}

// Only the sign of `add` counts: zero or less goes one step back, more than zero one step forward.
// It is not a pure query, as it resets IsWasNextStep, and going forward from the background also
// changes the controller's flags and shows a banner.
PROGRESS_TYPE Progress::GetProgress(int add, bool isWearDress) {
  IsWasNextStep = false;
  const PROGRESS_TYPE c = UserData::CurrentProgress();
  if (_listStep.empty()) return c;
  const int s = Step();
  const StepSO& stage = _listStep[static_cast<size_t>(s)];
  const int k = IndexIn(stage, c);
  const int last = static_cast<int>(stage._listProgress.size()) - 1;

  if (add <= 0) {
    PROGRESS_TYPE candidate;
    if (c == PROGRESS_TYPE::BACK_GROUND) {
      const StepSO& lastStage = _listStep.back();
      candidate = lastStage._listProgress.empty() ? c : lastStage._listProgress.back()._progressType;
    } else if (k < 0) {
      // The camera and battle never step back through here; back from them is the background.
      candidate = PROGRESS_TYPE::BACK_GROUND;
    } else if (k == 0) {
      // The very first step has nothing before it and answers itself; other first steps go to the
      // last step of the stage before.
      if (s == 0) return c;
      const StepSO& before = _listStep[static_cast<size_t>(s - 1)];
      candidate = before._listProgress.empty() ? c : before._listProgress.back()._progressType;
    } else {
      candidate = stage._listProgress[static_cast<size_t>(k - 1)]._progressType;
    }
    // The search starts again from the current step, not from the candidate, so it passes over a
    // run of skipped steps.
    if (IsDressSkipped(candidate) && isWearDress) return CheckDressUpProgress(false);
    return candidate;
  }

  if (c == PROGRESS_TYPE::BACK_GROUND) {
    if (GameController* game = FindManager<GameController>()) {
      game->isFirstShowCollap = false;
      game->IsIngame = false;
    }
    if (AppOpenAdManager* ads = FindManager<AppOpenAdManager>()) ads->ShowCollapBanner(true, BANNER_TYPE::NORMAL);
    return PROGRESS_TYPE::CAMERA;
  }
  // Forward from a step outside the stages is never asked for; stay put.
  if (k < 0) return c;
  PROGRESS_TYPE candidate;
  if (k == last) {
    // Set before the returns below, so moving on to the background counts as leaving the stage
    // too.
    IsWasNextStep = true;
    if (s >= kLastStage || s + 1 >= static_cast<int>(_listStep.size())) return PROGRESS_TYPE::BACK_GROUND;
    const StepSO& next = _listStep[static_cast<size_t>(s + 1)];
    if (next._listProgress.empty()) return PROGRESS_TYPE::BACK_GROUND;
    candidate = next._listProgress.front()._progressType;
  } else {
    candidate = stage._listProgress[static_cast<size_t>(k + 1)]._progressType;
  }
  if (IsDressSkipped(candidate) && isWearDress) {
    const PROGRESS_TYPE skipped = CheckDressUpProgress(true);
    // A skip counts as leaving the stage even when the skipped step was in the same one.
    IsWasNextStep = true;
    return skipped;
  }
  return candidate;
}

PROGRESS_TYPE Progress::CheckDressUpProgress(bool isNext) {
  const auto& list = ProgressList();
  if (list.empty()) return UserData::CurrentProgress();
  const auto found = std::find(list.begin(), list.end(), UserData::CurrentProgress());
  const int n = static_cast<int>(list.size());
  const int p = found == list.end() ? 0 : static_cast<int>(found - list.begin());
  if (isNext) {
    // From index 3 with 4 and 5 skipped, the answer is index 6. If all the rest are skipped it is
    // the last entry, and from the last entry it is that entry itself. A current step missing from
    // the list searches from index 0.
    int i = found == list.end() ? 0 : p + 1;
    int lastSeen = p;
    for (; i < n; ++i) {
      lastSeen = i;
      if (!IsDressSkipped(list[static_cast<size_t>(i)])) return list[static_cast<size_t>(i)];
    }
    return list[static_cast<size_t>(lastSeen)];
  }
  int i = found == list.end() ? 0 : p - 1;
  // Stops before index 0, which is then returned without a test, so going back always has an
  // answer.
  for (; i > 0; --i) {
    if (!IsDressSkipped(list[static_cast<size_t>(i)])) return list[static_cast<size_t>(i)];
  }
  return list[static_cast<size_t>(std::max(i, 0))];
}

PROGRESS_TYPE Progress::GetMaxProgress() const {
  const PROGRESS_TYPE c = UserData::CurrentProgress();
  if (c > PROGRESS_TYPE::BACK_GROUND) return PROGRESS_TYPE::CAMERA;
  // Reads the icons rather than the stages, so the answer belongs to the stage SetUpProgress last
  // laid out. Past EARRING the hidden row still holds the labels of that stage.
  for (auto it = _listProgressItem.rbegin(); it != _listProgressItem.rend(); ++it) {
    if (*it) return (*it)->GetProgressType();
  }
  return c <= PROGRESS_TYPE::ACCESSORY ? PROGRESS_TYPE::EYES : PROGRESS_TYPE::BACK_GROUND;
}

const ProgressSO* Progress::CurrentProgressSO() const {
  if (_listStep.empty()) return nullptr;
  const StepSO& stage = _listStep[static_cast<size_t>(Step())];
  const int k = IndexIn(stage, UserData::CurrentProgress());
  if (stage._listProgress.empty()) return nullptr;
  // A step outside the stages falls back to the first entry of stage 0. The pointer leads into
  // _listStep and lasts only as long as that list is unchanged.
  return &stage._listProgress[static_cast<size_t>(std::max(k, 0))];
}

void Progress::SetUpProgress() {
  const PROGRESS_TYPE c = UserData::CurrentProgress();
  if (c > PROGRESS_TYPE::EARRING) {
    GetNode()->SetActive(false);
    return;
  }
  GetNode()->SetActive(true);
  if (_listStep.empty()) return;
  const StepSO& stage = _listStep[static_cast<size_t>(Step())];
  if (_listProgressItem.empty()) {
    for (const auto& p : stage._listProgress) {
      if (!_progressItem_Pref) break;
      ProgressItem* item = InstantiateAs<ProgressItem>(*_progressItem_Pref, GetNode(), false);
      if (!item) break;
      // Equal to ProgressItem::kNormalScale, so a new icon that is not current starts at its
      // resting size.
      item->node().SetLocalScale({kIconScale, kIconScale, kIconScale});
      item->SetUpProgressItem(p._progressSprite, p._progressType);
      _listProgressItem.emplace_back(item);
    }
  } else {
    // Icons are relabelled, not added or removed, so the first stage laid out fixes how many there
    // are; this is why stages need equal sizes.
    for (size_t i = 0; i < _listProgressItem.size() && i < stage._listProgress.size(); ++i) {
      if (_listProgressItem[i]) {
        _listProgressItem[i]->SetUpProgressItem(stage._listProgress[i]._progressSprite,
                                                stage._listProgress[i]._progressType);
      }
    }
  }

  if (const ProgressSO* so = CurrentProgressSO()) {
    if (GameController* game = FindManager<GameController>()) {
      game->SetScalePosDoll(so->_pos + Vec3{0, BannerOffset(), 0}, so->_scale);
    }
  }

  if (!_layoutGroup) return;
  // Other sizes keep the spacing the group already has.
  if (stage._listProgress.size() == 2)
    _layoutGroup->spacing = kSpacingTwoSteps;
  else if (stage._listProgress.size() == 3)
    _layoutGroup->spacing = kSpacingThreeSteps;
  for (size_t i = 0; i < _listProgressItem.size(); ++i) {
    if (!_listProgressItem[i]) continue;
    const bool current = i < stage._listProgress.size() && stage._listProgress[i]._progressType == c;
    _listProgressItem[i]->SetCurrent(current);
  }
  // Has to follow the relabelling, because each padlock is looked up by the step its icon now
  // stands for.
  RefreshLocks();
}

void Progress::RefreshLocks() {
  const GameController* game = FindManager<GameController>();
  for (auto& item : _listProgressItem) {
    if (item) item->ShowLocked(game && game->IsStepLocked(item->GetProgressType()));
  }
}
