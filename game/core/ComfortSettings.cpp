/*
 * One Apply copies three stored settings into the engine's static switches, so a later change
 * needs another Apply.
 */
#include "game/core/ComfortSettings.h"

#include "engine/tween/Motion.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/UserData.h"

void ComfortSettings::Apply() {
  engine::Motion::SetReduced(UserData::IsReduceMotion());
  engine::Text::SetSizeScale(UserData::IsLargerText() ? kLargerTextScale : 1.0f);
  engine::Graphic::SetHighContrast(UserData::IsHighContrast());
}
