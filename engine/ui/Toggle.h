#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Button.h"

namespace engine {

// A button that flips `isOn` when clicked and shows its check graphic while on.
class Toggle : public Button {
 public:
  Ref<Graphic> graphic;  // the check mark, enabled while on
  Event<bool> onValueChanged;

  void Configure(TemplateReader& reader) override;
  void Awake() override;
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);  // tells onValueChanged when the value changes
  void SetIsOnWithoutNotify(bool on);

 protected:
  void Clicked() override { SetIsOn(!isOn_); }

 private:
  void Show();
  bool isOn_ = false;
};

}  // namespace engine
