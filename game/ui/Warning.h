#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A yes/no question with the caller's text and one follow-up per answer, each run at most once.
class Warning : public Popup {
 public:
  engine::Ref<engine::Text> _contentText;

  void Configure(engine::TemplateReader& reader) override;
  void Awake() override;

  void SetUpWarning(const std::string& text, Callback callbackAccept, Callback callbackDeny);
  void OnClickConfirm();
  void OnClickCancel();
  void OnBack() override { OnClickCancel(); }

 private:
  // Closes, then runs `slot` once and clears it.
  void CloseAndRun(Callback Warning::*slot);

  Callback _callbackAccept;
  Callback _callbackDeny;
  engine::Ref<engine::Button> _confirmButton;
  engine::Ref<engine::Button> _cancelButton;
};
