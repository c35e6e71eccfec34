#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// The rating popup: five stars. Five opens the app's store page; any choice, or the close
// button, ends the rating requests for good. The caller's follow-up runs once when it closes.
class Rate : public Popup {
 public:
  std::shared_ptr<engine::Template> _rateStars_Pref;
  engine::Ref<engine::Node> _starsHolder;
  int _currentStarNumber = 5;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpRate(Callback callback);
  void SetStar(int numberStar, bool isClick);
  void OnClickClose();
  void OnBack() override { OnClickClose(); }

  static std::string StoreLink();
  static constexpr int kStarCount = 5;

 private:
  void CloseWithFollowUp();

  Callback _callback;
  engine::Ref<engine::Button> _closeButton;
};
