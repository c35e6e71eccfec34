#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseValue;

namespace {

struct EaseCase {
  Ease ease;
  float at0, atHalf, at1;
};

// Every ease at its ends and its middle; back eases leave 0..1 in the middle.
const EaseCase kEases[] = {
    {Ease::Linear, 0, 0.5f, 1},     {Ease::InQuad, 0, 0.25f, 1},       {Ease::OutQuad, 0, 0.75f, 1},
    {Ease::InOutQuad, 0, 0.5f, 1},  {Ease::InCubic, 0, 0.125f, 1},     {Ease::OutCubic, 0, 0.875f, 1},
    {Ease::InOutCubic, 0, 0.5f, 1}, {Ease::InQuint, 0, 0.03125f, 1},   {Ease::OutQuint, 0, 0.96875f, 1},
    {Ease::InOutQuint, 0, 0.5f, 1}, {Ease::InSine, 0, 0.2928932f, 1},  {Ease::OutSine, 0, 0.7071068f, 1},
    {Ease::InOutSine, 0, 0.5f, 1},  {Ease::InBack, 0, -0.0876975f, 1}, {Ease::OutBack, 0, 1.0876975f, 1},
    {Ease::Flash, 0, 1, 0},  // two passes by default: out to the end value and back
};

}  // namespace

TEST(TweenEase, ValuesAtStartMiddleAndEnd) {
  ASSERT_EQ(std::size(kEases), static_cast<size_t>(engine::kEaseCount));
  for (const auto& c : kEases) {
    SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
    EXPECT_NEAR(EaseValue(c.ease, 0), c.at0, 1e-5f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(EaseValue(c.ease, 1), c.at1, 1e-5f);
    EXPECT_EQ(engine::EaseFromName(engine::EaseName(c.ease)), c.ease);
  }
}

TEST(TweenEase, FlashPassCountAndNames) {
  // Three passes: out, back, out again, ending on the end value.
  EXPECT_NEAR(EaseValue(Ease::Flash, 1.0f / 3, 3), 1, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 2.0f / 3, 3), 0, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 1, 3), 1, 1e-5f);
  EXPECT_NEAR(EaseValue(Ease::Flash, 0.25f), 0.5f, 1e-5f);
  EXPECT_EQ(engine::EaseFromName("out-back"), Ease::OutBack);
  EXPECT_EQ(engine::EaseFromName("in_out_sine"), Ease::InOutSine);
  EXPECT_FALSE(engine::EaseFromName("bounce").has_value());
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}
