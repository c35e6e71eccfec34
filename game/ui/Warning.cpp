/*
 * Asks a question and runs the follow-up of the chosen answer as part of hiding the popup.
 * SetUpWarning stores the text and both callbacks; confirm, cancel and back go through CloseAndRun
 * with the slot to use.
 */
#include "game/ui/Warning.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using namespace engine;

POMELLE_REGISTER_COMPONENT(Warning)

void Warning::Configure(TemplateReader& reader) {
  Popup::Configure(reader);
  reader.Bind("_contentText", _contentText);
  reader.Bind("_confirmButton", _confirmButton);
  reader.Bind("_cancelButton", _cancelButton);
}

void Warning::Awake() {
  Popup::Awake();
  if (_confirmButton) _confirmButton->onClick.Add([this] { OnClickConfirm(); });
  if (_cancelButton) _cancelButton->onClick.Add([this] { OnClickCancel(); });
}

void Warning::SetUpWarning(const std::string& text, Callback callbackAccept, Callback callbackDeny) {
  if (_contentText) _contentText->text = text;
  _callbackAccept = std::move(callbackAccept);
  _callbackDeny = std::move(callbackDeny);
}

// The slot is a pointer to member, so the callback is looked up when the hide calls back, not at
// the click.
void Warning::CloseAndRun(Callback Warning::*slot) {
  PlayButtonSound();
  OnClickHide([this, slot] {
    if (!(this->*slot)) return;
    // Moved out and cleared before the call, so a callback that raises another warning can store
    // new callbacks without having them wiped afterwards.
    auto callback = std::move(this->*slot);
    this->*slot = nullptr;
    callback();
  });
}

void Warning::OnClickConfirm() { CloseAndRun(&Warning::_callbackAccept); }
void Warning::OnClickCancel() { CloseAndRun(&Warning::_callbackDeny); }
