#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/MainThread.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

// A fresh world and clock for engine-level tests that need no game.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::StaticState::ResetAll();
    world = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world.reset();
    engine::MainThread::Clear();
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) world->Step(dt);
  }
  std::unique_ptr<engine::World> world;
};
