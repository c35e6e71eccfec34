#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if defined(__linux__)
#include <sched.h>
#endif

#include "engine/render/CpuRasteriser.h"

namespace engine {
namespace {

TEST(CpuRasteriser, OneThreadMoreThanTheCoresFromTwoOn) {
  struct Case {
    int cores, threads;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 3}, Case{4, 5}, Case{15, 16}, Case{31, 32}, Case{64, 32}})
    EXPECT_EQ(CpuRasteriserThreads(c.cores), c.threads) << c.cores << " cores";
}

#if defined(__linux__)
// The variable is read by the driver when the first context is made; tests never make one here.
class CpuRasteriserVariable : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv("LP_NUM_THREADS")) saved_ = v;
    unsetenv("LP_NUM_THREADS");
  }
  void TearDown() override {
    if (saved_.empty())
      unsetenv("LP_NUM_THREADS");
    else
      setenv("LP_NUM_THREADS", saved_.c_str(), 1);
  }
  std::string saved_;
};

TEST_F(CpuRasteriserVariable, SetFromTheUsableCoresUnlessTheUserChose) {
  TuneCpuRasteriser();
  const char* set = std::getenv("LP_NUM_THREADS");
  cpu_set_t cores;
  ASSERT_EQ(sched_getaffinity(0, sizeof(cores), &cores), 0);
  const int expected = CpuRasteriserThreads(CPU_COUNT(&cores));
  if (expected == 0)
    EXPECT_EQ(set, nullptr);
  else
    EXPECT_STREQ(set, std::to_string(expected).c_str());

  // An empty value is no choice; anything else is the user's, even what the driver will refuse.
  setenv("LP_NUM_THREADS", "", 1);
  TuneCpuRasteriser();
  if (expected != 0) EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), std::to_string(expected).c_str());
  for (const char* own : {"7", "abc", "99999999999999999999"}) {
    setenv("LP_NUM_THREADS", own, 1);
    TuneCpuRasteriser();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), own);
  }
}
#endif

}  // namespace
}  // namespace engine
