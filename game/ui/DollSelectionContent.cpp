/*
 * Slides the carousel row so that the current page is centred. Arrow clicks and long drags both go
 * through Page, which starts a move, writes Home's _tempCurrentDollIndex and then asks Home to
 * rescale the entries and animate the doll. _panelLocation holds the resting place of the current
 * page, not the row's position during a move or a drag.
 */
#include "game/ui/DollSelectionContent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioManager.h"
#include "game/core/LayoutDefaults.h"
#include "game/core/UserData.h"
#include "game/data/DataController.h"
#include "game/ui/Home.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(DollSelectionContent)

void DollSelectionContent::Configure(TemplateReader& reader) {
  reader.Bind("_prevBtn", _prevBtn);
  reader.Bind("_nextBtn", _nextBtn);
  reader.Bind("_home", _home);
  reader.Read("_easing", _easing);
  reader.Read("_percentThreshold", _percentThreshold);
}

void DollSelectionContent::Awake() {
  if (Button* prev = _prevBtn ? _prevBtn->GetComponent<Button>() : nullptr)
    prev->onClick.Add([this] { OnClickPrevHome(); });
  if (Button* next = _nextBtn ? _nextBtn->GetComponent<Button>() : nullptr)
    next->onClick.Add([this] { OnClickNextHome(); });
}

void DollSelectionContent::Start() {
  _panelLocation = node().LocalPosition();
  // The home screen may open on the silhouette's page; what play means there is the doll in progress.
  if (Home* home = _home.Get(); home && home->_tempCurrentDollIndex >= CompletedCount() + 1) {
    home->_tempCurrentDollIndex = CompletedCount();
  }
  _moveSize = CanvasWidth() / 2;
}

int DollSelectionContent::CompletedCount() const { return UserData::DollCompletedCount(); }

float DollSelectionContent::CanvasWidth() const { return LayoutDefaults::CanvasSize(DataController::Instance()).x; }

float DollSelectionContent::ToCanvas(float pixels) const {
  Canvas* canvas = GetNode()->GetComponentInParent<Canvas>();
  float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // At a canvas scale of 2, 100 pixels become 50 units. A missing canvas or a scale of 0 leaves
  // the pixels as they are.
  return scale > 0 ? pixels / scale : pixels;
}

// Leaves running moves alone, and they would overwrite this position on their next frame, so call
// it with the row at rest. Home's selection is not updated either.
void DollSelectionContent::SetPage(int page) {
  _moveSize = CanvasWidth() / 2;
  _currentPage = page;
  // On a canvas 1080 wide a page is 540, so page 1 rests at x = 0 and page 3 at -1080.
  Vec3 at{-(page - 1) * _moveSize, 0, 0};
  node().SetLocalPosition(at);
  _panelLocation = at;
  CheckArrows();
}

void DollSelectionContent::CheckArrows() {
  if (_prevBtn) _prevBtn->SetActive(_currentPage > 1);
  if (_nextBtn) _nextBtn->SetActive(_currentPage <= CompletedCount() + 1);
}

bool DollSelectionContent::Page(int step) {
  // Drags reach this without an arrow, so the limits of CheckArrows are tested again here.
  if (step > 0 ? _currentPage > CompletedCount() + 1 : _currentPage <= 1) return false;
  _currentPage += step;
  // Counted from the resting place, so a second click in the middle of a move still ends exactly
  // on a page.
  MoveTo(_panelLocation - Vec3{step * _moveSize, 0, 0});
  Home* home = _home.Get();
  // Must come before CheckScaleDoll, which picks entries, figures and scales by this index.
  if (home) home->_tempCurrentDollIndex = _currentPage - 1;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(Configs::SOUND_INDEX::BUTTON, 1);
  CheckArrows();
  if (home) {
    home->CheckScaleDoll();
    home->SetAnimRandomCurrentDoll();
  }
  return true;
}

void DollSelectionContent::OnClickNextHome() { Page(+1); }
void DollSelectionContent::OnClickPrevHome() { Page(-1); }

void DollSelectionContent::MoveTo(Vec3 target) {
  // A running move is left to finish: both place the row each frame and the later target wins.
  std::erase_if(moves_, [](const RoutineHandle& h) { return !h.Running(); });
  moves_.push_back(StartRoutine(SmoothMove(node().LocalPosition(), target, _easing)));
  _panelLocation = target;
}

Routine DollSelectionContent::SmoothMove(Vec3 start, Vec3 end, float seconds) {
  float t = 0;
  while (t <= 1) {
    // The pass that takes t over 1 still runs, and the clamp below then puts the row exactly on
    // its end. The floor keeps a duration of 0 from dividing by zero.
    t += Time::deltaTime() / std::max(seconds, 1e-4f);
    float u = std::clamp(t, 0.0f, 1.0f);
    float s = u * u * (3 - 2 * u);
    node().SetLocalPosition(start + (end - start) * s);
    co_await NextFrame();
  }
}

int DollSelectionContent::RunningMoves() const {
  return static_cast<int>(
      std::count_if(moves_.begin(), moves_.end(), [](const RoutineHandle& h) { return h.Running(); }));
}

void DollSelectionContent::OnBeginDrag(PointerEvent& e) {
  // The finger holds the row; a move still running would pull it away.
  for (auto& move : moves_) StopRoutine(move);
  moves_.clear();
  // The place the row would have had at the press. OnDrag adds the whole travel to it, so no error
  // builds up from frame to frame.
  dragStartX_ = node().LocalPosition().x - ToCanvas(e.position.x - e.pressPosition.x);
}

void DollSelectionContent::OnDrag(PointerEvent& e) {
  Vec3 at = node().LocalPosition();
  at.x = dragStartX_ + ToCanvas(e.position.x - e.pressPosition.x);
  node().SetLocalPosition(at);
}

void DollSelectionContent::OnEndDrag(PointerEvent& e) {
  OnDrag(e);
  float percentage = ToCanvas(e.position.x - e.pressPosition.x) / Configs::ITEM_WIDTH;
  bool paged = false;
  // Dragging to the left brings the next doll in, as a finger expects.
  if (std::fabs(percentage) > _percentThreshold) paged = Page(percentage < 0 ? +1 : -1);
  // Also reached when Page refuses at either end of the row, so a long drag there springs back
  // too.
  if (!paged) MoveTo(_panelLocation);
}
