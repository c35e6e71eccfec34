/*
 * Exercises the helpers in Utils for sizing an image, emptying a node and shuffling a list. Each
 * is checked by its visible result: the node's size, the child count or the order of the entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/render/ImageData.h"
#include "engine/ui/Image.h"
#include "game/core/Utils.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST_F(EngineFixture, SetScaleImgFitsLargePicturesIntoTheBox) {
  struct Case {
    Vec2 sprite;
    Vec2 expected;  // node size afterwards
  };
  // A sprite larger than the box is scaled by one factor for both sides: 200x100 in a box of 100
  // gives 100 / 200 = 0.5, so 100x50.
  const Case cases[] = {
      {{200, 100}, {100, 50}},          // wide: width to the box
      {{100, 300}, {100.0f / 3, 100}},  // tall: height to the box
      {{60, 80}, {33, 44}},             // fits already: left alone
      {{150, 150}, {100, 100}},         // square, too big
  };
  for (auto& c : cases) {
    auto* img = Node::Create("Img")->AddComponent<Image>();
    // A start size unlike any sprite or scaled result shows whether the node was left alone.
    img->node().SetSizeDelta({33, 44});
    img->sprite = Sprite::FromImage(ImageData(static_cast<int>(c.sprite.x), static_cast<int>(c.sprite.y)));
    Utils::SetScaleImg(img, 100);
    EXPECT_NEAR(img->node().Size().x, c.expected.x, 1e-3) << c.sprite.x << "x" << c.sprite.y;
    EXPECT_NEAR(img->node().Size().y, c.expected.y, 1e-3) << c.sprite.x << "x" << c.sprite.y;
  }
  Utils::SetScaleImg(nullptr, 100);  // no image: nothing happens
}

TEST_F(EngineFixture, ClearItemsDestroysEveryChildAtOnce) {
  Node* list = Node::Create("List");
  for (int i = 0; i < 5; ++i) Node::Create("Item", list);
  // The Ref turns false once its node is destroyed, which tells destroying from mere detaching.
  Ref<Node> first(list->GetChild(0));
  Utils::ClearItems(list);
  EXPECT_EQ(list->ChildCount(), 0);
  EXPECT_FALSE(first);
}

TEST_F(EngineFixture, ShuffleListKeepsEntriesAndFollowsTheSeed) {
  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  Random::Seed(7);
  auto& same = Utils::ShuffleList(a);
  EXPECT_EQ(&same, &a) << "shuffles in place and returns the same list";
  // The same seed on equal input must repeat the same order.
  Random::Seed(7);
  Utils::ShuffleList(b);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expect(20);
  std::iota(expect.begin(), expect.end(), 0);
  EXPECT_EQ(sorted, expect);
  std::vector<int> empty;
  EXPECT_TRUE(Utils::ShuffleList(empty).empty());
}
