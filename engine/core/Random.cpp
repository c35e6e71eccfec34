/*
 * Draws all numbers from one shared 64-bit Mersenne Twister, so results depend on the seed and on
 * the order of calls.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
uint64_t g_seed = 12345;
std::mt19937_64 g_engine(g_seed);
}  // namespace

void Random::Seed(uint64_t seed) {
  g_seed = seed;
  g_engine.seed(seed);
}

uint64_t Random::CurrentSeed() { return g_seed; }

int Random::Range(int min, int max) {
  // Keeps unordered bounds from the distribution and draws nothing, so the sequence does not
  // advance.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(g_engine);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Closed interval: nextafter makes the upper end reachable.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(g_engine);
}

float Random::Value() { return Range(0.0f, 1.0f); }

std::mt19937_64& Random::Engine() { return g_engine; }

}  // namespace engine
