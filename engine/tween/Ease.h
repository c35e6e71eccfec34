#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Named easing curves: progress 0..1 in, eased progress out (back eases leave 0..1 on the way).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  // Blinks between start and end while it runs: ceil(amplitude) one-way passes, so the default
  // amplitude gives two (out and back) and an odd count ends on the end value.
  Flash,
};

// The ease of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the back eases and the pass count of Flash, unless a tween sets its own.
inline constexpr float kDefaultAmplitude = 1.70158f;

// The pure interpolation core: no state, no time source.
float EaseValue(Ease ease, float t, float amplitude = kDefaultAmplitude);
// Names as the game's data writes them: "Linear", "OutBack", "out-back" and "outback" all read.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);
inline constexpr int kEaseCount = static_cast<int>(Ease::Flash) + 1;

}  // namespace engine
