// The counting number label: values round up on the way and the count ends exactly on the
// target one second later; a new count starts from what is shown.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/battle/TextValue.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class TextValueTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Node* n = Node::Create("Score");
    label = n->AddComponent<Text>();
    value = n->AddComponent<TextValue>();
  }
  Text* label = nullptr;
  TextValue* value = nullptr;
};

TEST_F(TextValueTest, CountsRoundingUpAndEndsOnTheTargetAfterOneSecond) {
  struct Case {
    int from, to;
    int firstFrame;  // shown on the first updated frame
    int lastButOne;  // shown one frame before the second is up
  };
  const Case cases[] = {
      {0, 7, 1, 7},        // 7/60 rounds up to 1
      {0, 1000, 17, 984},  // 16.67 and 983.3 round up
      {10, 3, 10, 4},      // downwards, rounding up keeps the start a frame longer
      {-5, 5, -4, 5},
      {5, 5, 5, 5},
      {2147483000, 2147483647, 2147483011, 2147483637},  // near the top of int, no overflow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    value->SetValue(c.from, true);
    EXPECT_EQ(label->text, std::to_string(c.from));
    value->SetValue(c.to, false);
    EXPECT_EQ(value->Value(), c.from);  // it moves from the next frame on
    Frames(1);
    EXPECT_EQ(value->Value(), c.firstFrame);
    int previous = value->Value();
    for (int i = 2; i < 60; ++i) {
      Frames(1);
      if (c.to >= c.from)
        EXPECT_GE(value->Value(), previous);
      else
        EXPECT_LE(value->Value(), previous);
      previous = value->Value();
    }
    EXPECT_EQ(value->Value(), c.lastButOne);
    Frames(1);  // one second of updates
    EXPECT_EQ(value->Value(), c.to);
    EXPECT_EQ(label->text, std::to_string(c.to));
    Frames(2);
    EXPECT_FALSE(value->IsCounting());
    EXPECT_EQ(value->Value(), c.to);
  }
}

TEST_F(TextValueTest, ANewCountStartsFromTheValueShown) {
  value->SetValue(0, true);
  value->SetValue(100, false);
  Frames(30);  // half a second of updates
  ASSERT_EQ(value->Value(), 50);
  value->SetValue(0, false);
  EXPECT_EQ(value->Value(), 50);  // the old count stopped where it was
  Frames(1);
  EXPECT_EQ(value->Value(), 50);  // 50 - 50/60 rounds up
  Frames(59);
  EXPECT_EQ(value->Value(), 0);
  EXPECT_EQ(label->text, "0");

  // A snap during a count wins at once and for good.
  value->SetValue(9, false);
  Frames(10);
  value->SetValue(3, true);
  Frames(60);
  EXPECT_EQ(value->Value(), 3);
  EXPECT_EQ(label->text, "3");
}

}  // namespace
