#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Node;
}
class Home;

// The carousel's row: pages one doll at a time with a smooth move, shows the arrows that can be
// used, and pages when the row is dragged by more than half an entry.
//
// Page p has doll p - 1 in the centre; pages run from 1 to (finished dolls + 2), the last one the
// silhouette's.
class DollSelectionContent : public engine::Component, public engine::PointerHandler {
 public:
  engine::Ref<engine::Node> _prevBtn;
  engine::Ref<engine::Node> _nextBtn;
  engine::Ref<Home> _home;
  engine::Vec3 _panelLocation{};
  float _easing = 0.3f;
  float _moveSize = 350;
  // Of an entry's width: a longer drag pages, a shorter one springs back.
  float _percentThreshold = 0.5f;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;
  void Start() override;

  // At once, no move.
  void SetPage(int page);
  void OnClickPrevHome();
  void OnClickNextHome();
  int CurrentPage() const { return _currentPage; }
  // Moves started and not yet at rest.
  int RunningMoves() const;

  bool HandlesPress() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(engine::PointerEvent& e) override;
  void OnDrag(engine::PointerEvent& e) override;
  void OnEndDrag(engine::PointerEvent& e) override;

 private:
  // +1 next, -1 previous; false when the row is at that end.
  bool Page(int step);
  void CheckArrows();
  void MoveTo(engine::Vec3 target);
  engine::Routine SmoothMove(engine::Vec3 start, engine::Vec3 end, float seconds);
  int CompletedCount() const;
  float CanvasWidth() const;
  // Screen pixels to canvas units along x.
  float ToCanvas(float pixels) const;

  int _currentPage = 1;
  std::vector<engine::RoutineHandle> moves_;
  float dragStartX_ = 0;
};
