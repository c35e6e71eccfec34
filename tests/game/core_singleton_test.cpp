/*
 * Runs one set of lookup tests against three component types, so both singleton bases, and a type
 * that replaces OnDestroy, must answer alike. Each test puts components into a fresh engine world
 * and watches Instance(), Exists() and Reset(). Instance() searches the scene, creates a node if
 * it finds nothing and stores the result, while Exists() only reports what is stored.
 */
#include <gtest/gtest.h>

#include "engine/core/StaticState.h"
#include "game/core/QN_Singleton.h"
#include "game/core/Singleton.h"
#include "support/EngineFixture.h"

namespace {

class GameProbe : public Singleton<GameProbe> {
 public:
  static constexpr const char* kName = "GameProbe";
};

class SdkProbe : public QuorinSDK::QN_Singleton<SdkProbe> {
 public:
  static constexpr const char* kName = "SdkProbe";
};

// Overrides OnDestroy without calling the base: the type must still quit.
class OwnDestroyProbe : public Singleton<OwnDestroyProbe> {
 public:
  static constexpr const char* kName = "OwnDestroyProbe";
  void OnDestroy() override {}
};

template <typename T>
class SingletonTest : public EngineFixture {
 protected:
  // Tests reach this through this->, because the fixture base depends on the template parameter.
  T* Place(const char* name) { return engine::Node::Create(name)->AddComponent<T>(); }
};

using Probes = ::testing::Types<GameProbe, SdkProbe, OwnDestroyProbe>;
TYPED_TEST_SUITE(SingletonTest, Probes);

TYPED_TEST(SingletonTest, FindsTheObjectPlacedInTheScene) {
  TypeParam* placed = this->Place("Managers");
  // Placing a component stores nothing; the first Instance() call has to find it.
  EXPECT_FALSE(TypeParam::Exists());
  EXPECT_EQ(TypeParam::Instance(), placed);
  EXPECT_TRUE(TypeParam::Exists());
  EXPECT_EQ(this->world->Roots().size(), 1u);
}

TYPED_TEST(SingletonTest, CreatesAnObjectNamedAfterTheTypeWhenAbsent) {
  TypeParam* made = TypeParam::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetNode()->Name(), TypeParam::kName);
  EXPECT_EQ(made->GetNode()->Parent(), nullptr);
  EXPECT_EQ(TypeParam::Instance(), made);
  EXPECT_EQ(this->world->Roots().size(), 1u);
}

TYPED_TEST(SingletonTest, GivesNoneAfterDestructionEvenForALaterObject) {
  TypeParam* first = TypeParam::Instance();
  ASSERT_NE(first, nullptr);
  engine::Destroy(first->GetNode());
  this->Frames(1);
  EXPECT_EQ(TypeParam::Instance(), nullptr);

  this->Place("Again");
  EXPECT_EQ(TypeParam::Instance(), nullptr);
  EXPECT_FALSE(TypeParam::Exists());
  EXPECT_EQ(this->world->Roots().size(), 1u);  // no object made on lookup either
}

TYPED_TEST(SingletonTest, ResetSearchesTheSceneAgain) {
  TypeParam* a = this->Place("A");
  ASSERT_EQ(TypeParam::Instance(), a);
  a->GetNode()->SetActive(false);  // the search skips inactive objects, the stored one is kept
  TypeParam* b = this->Place("B");
  EXPECT_EQ(TypeParam::Instance(), a);

  // Reset() forgets the stored pointer but leaves A in the scene, so only A's inactive state
  // steers the new search to B.
  TypeParam::Reset();
  EXPECT_FALSE(TypeParam::Exists());
  EXPECT_EQ(TypeParam::Instance(), b);
}

TYPED_TEST(SingletonTest, StaticResetLetsARestartedGameFindItAgain) {
  engine::DestroyImmediate(TypeParam::Instance()->GetNode());
  ASSERT_EQ(TypeParam::Instance(), nullptr);

  // Without this the destroyed state from above would still make Instance() answer null for the
  // new object.
  engine::StaticState::ResetAll();
  TypeParam* placed = this->Place("Restarted");
  EXPECT_EQ(TypeParam::Instance(), placed);
}

}  // namespace
