#include "game/photos/Capture.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"

POMELLE_REGISTER_COMPONENT(Capture)

void Capture::SetUpCapture() {
  ++setUpCount_;
  Show(true);
}

void Capture::Show(bool isShow) { GetNode()->SetActive(isShow); }

bool Capture::IsShown() const { return GetNode()->ActiveSelf(); }

void Capture::JustShowUI() { ++justShowUICount_; }
