/*
 * Checks the platform's random generator: how a seed becomes its state, the exact run of states
 * from state 1, and how a fraction maps onto integer and real ranges whichever bound comes first.
 * Seeding and drawing go through free functions whose state carries over from one call to the
 * next, so each test seeds before it reads randomState(). The last test replaces the fraction
 * source with test_random::ScriptedRandom and checks both the mapped value and the recorded call.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/random.h"
#include "scripted_random.h"

using namespace platform;

// Zero, 2^31 − 1 and any seed that becomes 2^31 − 1 once its top bit is cleared all give the same
// state; any other seed keeps its low 31 bits, so 0x80000005 gives 5.
TEST(Random, SeedingRuleClearsTopBitAndAvoidsDeadStates) {
  struct Case {
    int32_t seed;
    int32_t state;
  } cases[] = {
      {0, 4660},        {2147483647, 4660},
      {-1, 4660},  // top bit cleared gives 2^31 - 1
      {1, 1},           {static_cast<int32_t>(0x80000005u), 5},
      {123456, 123456},
  };
  for (const Case& c : cases) {
    seedRandom(c.seed);
    EXPECT_EQ(randomState(), c.state) << "seed " << c.seed;
  }
}

TEST(Random, MinimalStandardSequence) {
  // 48271^k mod (2^31 - 1) from state 1: the generator's published values.
  seedRandom(1);
  randomFraction();  // two steps
  // The square of 48271 is above the int32 range, so the product is taken in long long before it
  // is reduced.
  EXPECT_EQ(randomState(), 48271LL * 48271 % 2147483647LL);
  seedRandom(1);
  for (int i = 0; i < 5000; ++i) randomFraction();  // 10000 steps
  EXPECT_EQ(randomState(), 399268537);
}

TEST(Random, IntegerRangeTakesBoundsInEitherOrder) {
  seedRandom(99);
  int forward[20];
  for (int& v : forward) v = randomInt(1, 300);
  seedRandom(99);
  // Reseeding with 99 replays the same states, so swapping the bounds must give the same twenty
  // values draw for draw.
  for (int v : forward) EXPECT_EQ(randomInt(300, 1), v);

  seedRandom(5);
  int32_t before = randomState();
  EXPECT_EQ(randomInt(0, 0), 0);
  // Only a change of state is checked here, not how many steps the draw takes.
  EXPECT_NE(randomState(), before) << "a degenerate range still advances the generator";
}

TEST(Random, IntegerRangeCoversBothBoundsUniformly) {
  seedRandom(2024);
  std::map<int, int> counts;
  const int draws = 70000;
  // Seven values from -1 to 5 over 70000 draws expect 10000 each; the tolerance is 1000, a tenth
  // of that.
  for (int i = 0; i < draws; ++i) counts[randomInt(-1, 5)]++;
  ASSERT_EQ(counts.size(), 7u);
  EXPECT_EQ(counts.begin()->first, -1);
  EXPECT_EQ(counts.rbegin()->first, 5);
  for (auto [value, n] : counts) EXPECT_NEAR(n, draws / 7, draws / 7 / 10) << value;
}

TEST(Random, RealRangeIsHalfOpenEitherWay) {
  seedRandom(7);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 100000; ++i) {
    // The bounds come high first, yet every result must fall in [-2000, 2000), and 100000 draws
    // must come within 10 of each end.
    double v = randomReal(2000, -2000);
    ASSERT_GE(v, -2000.0);
    ASSERT_LT(v, 2000.0);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -1990.0);
  EXPECT_GT(hi, 1990.0);
}

// Ranges are mapped from the fraction the same way whichever bound comes
// first: lo + r * (hi - lo), and lo + whole part of r * (hi - lo + 1).
TEST(Random, RangesMapTheFractionFromTheLowerBoundWhicheverComesFirst) {
  struct Case {
    bool integer;
    double a, b, fraction, expected;
    const char* record;
  } cases[] = {
      {false, -100, 100, 0.25, -50, "real(-100,100)"},
      {false, 100, -100, 0.25, -50, "real(100,-100)"},
      {false, 2000, -2000, 0.0, -2000, "real(2000,-2000)"},
      {false, 5, 5, 0.75, 5, "real(5,5)"},
      {true, 300, 1, 0.0, 1, "int(300,1)"},
      {true, 1, 300, 0.0, 1, "int(1,300)"},
      {true, 300, 1, 0.9999, 300, "int(300,1)"},
      {true, 1, -1, 0.5, 0, "int(1,-1)"},
      {true, 10, 0, 0.95, 10, "int(10,0)"},
  };
  for (const Case& c : cases) {
    test_random::ScriptedRandom random;
    // The scripted source gives out exactly this one fraction. For int(1,-1) at 0.5 the lower
    // bound -1 plus the whole part of 0.5 * 3 gives 0; for int(10,0) at 0.95 it is 0 plus the
    // whole part of 10.45, so 10.
    random.then({c.fraction});
    const double got =
        c.integer ? randomInt(static_cast<int>(c.a), static_cast<int>(c.b)) : randomReal(c.a, c.b);
    EXPECT_EQ(got, c.expected) << c.record << " at " << c.fraction;
    // The record names the call with its arguments in the order they were passed, not sorted.
    EXPECT_EQ(random.takeRecord(), std::vector<std::string>{c.record});
  }
}
