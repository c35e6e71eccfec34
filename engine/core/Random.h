#pragma once
#include <cstdint>
#include <random>

namespace engine {

// One seeded generator for all of the game's randomness, so a --seed run is reproducible.
class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  // Integers: min inclusive, max exclusive (max <= min returns min).
  static int Range(int min, int max);
  // Floats: both ends inclusive.
  static float Range(float min, float max);
  static float Value();  // 0..1 inclusive
  static std::mt19937_64& Engine();
};

}  // namespace engine
