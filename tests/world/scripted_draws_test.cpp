// The world's random draws, one update at a time, with a scripted random
// source: each test chooses what every draw gives and reads back which draws
// were made, in which order and over which bounds. A draw moved, a pair of
// draws swapped or a chance of the wrong size shows as a wrong record or as
// an object in the wrong place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_random.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using test_random::fractionGiving;
using test_random::ScriptedRandom;
using Record = std::vector<std::string>;

using ScriptedDrawsTest = WorldTest;

// What TDO::New() draws to place a new object: across, height, depth.
const Record kNewObject = {"real(-5000,5000)", "real(10,200)", "real(-5000,5000)"};

Record concat(std::initializer_list<Record> parts) {
  Record all;
  for (const Record& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// [bee] ---------------------------------------------------------------------

// A following bee that owes a seed makes every draw a bee can make in one
// update: the pick, the two edges of its hover band (upper edge first), the
// new seed's place, then the jitter across and then in height.
TEST_F(ScriptedDrawsTest, BeeDrawsPickBandSeedThenJitterAcrossThenHeight) {
  auto target = makeAt(kNoBehaviour, 0, 0, -1000);
  auto bee = makeAt(TDO::KINDBEE, 500, 100, -1000);
  bee->following = 1, bee->followTDO = target;
  currentFlower = target;
  seedBudget = 1;

  ScriptedRandom random;
  random.then({0.5,            // no pick
               0.25,           // upper edge 150 - 50 = 100: the bee at 100 is not above it
               0.75,           // lower edge 150 + 50 = 200: the bee is below it and climbs
               0.5, 0.5, 0.5,  // the seed's place, overwritten with the bee's
               fractionGiving(-1, -1, 1), fractionGiving(1, -1, 1)});
  renderFrame();

  EXPECT_EQ(random.takeRecord(), concat({{"int(300,1)", "real(-100,100)", "real(-100,100)"},
                                         kNewObject,
                                         {"int(-1,1)", "int(-1,1)"}}));
  EXPECT_EQ(random.unused(), 0u);
  const float steered = 0.2f * 0.98f;
  EXPECT_EQ(bee->yv, steered) << "climbs: at the upper edge is not above it";
  EXPECT_EQ(bee->x, (500.0f - 1.0f) + -steered) << "jittered left across";
  EXPECT_EQ(bee->y, (100.0f + 1.0f) + steered) << "jittered up";
  EXPECT_EQ(bee->z, -1000.0f) << "no jitter in depth";
  ASSERT_EQ(countKind(TDO::KINDSEED), 1);
  const auto& seed = worldList->back();
  EXPECT_EQ(seed->x, 500.0f) << "dropped where the bee stood before its jitter";
  EXPECT_EQ(seed->y, 100.0f);
}

// The band's two edges are separate draws, and only a bee strictly beyond an
// edge is pushed: at the upper edge it does not sink, at the lower one it
// does not climb, whichever edge came out higher.
TEST_F(ScriptedDrawsTest, BeeAtAnEdgeOfItsHoverBandIsNotPushedByThatEdge) {
  struct Case {
    const char* name;
    double upperDraw, lowerDraw;  // fractions of (-100, 100): 0.25 gives 100, 0.75 gives 200
    float beeY;
    bool sinks, climbs;
  } cases[] = {
      {"at the upper edge, below the lower", 0.25, 0.75, 100, false, true},
      {"at the lower edge, above the upper", 0.25, 0.75, 200, true, false},
      {"edges crossed, at the upper", 0.75, 0.25, 200, false, false},
      {"edges crossed, at the lower", 0.75, 0.25, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    resetWorld();
    worldServices = {&screen_, &input_, &clock_};
    auto target = makeAt(kNoBehaviour, 0, 0, -1000);
    auto bee = makeAt(TDO::KINDBEE, 0, c.beeY, -1000);
    bee->following = 1, bee->followTDO = target;
    ScriptedRandom random;
    random.then(
        {0.5, c.upperDraw, c.lowerDraw, fractionGiving(0, -1, 1), fractionGiving(0, -1, 1)});
    renderFrame();
    const float yv = (c.sinks ? -0.2f : 0.0f) + (c.climbs ? 0.2f : 0.0f);
    EXPECT_EQ(bee->yv, yv * 0.98f);
    EXPECT_EQ(bee->y, c.beeY + yv * 0.98f);
  }
}

// Picking is 1 in 300, and a pick takes currentFlower even while following.
TEST_F(ScriptedDrawsTest, BeePicksTheCurrentFlowerOneTimeIn300) {
  struct Case {
    double draw;
    bool picks;
  } cases[] = {
      {0.0, true},
      {0.99 / 300, true},
      {1.01 / 300, false},  // still a pick at 1 in 250
      {0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    resetWorld();
    worldServices = {&screen_, &input_, &clock_};
    auto oldTarget = makeAt(kNoBehaviour, 0, 0, -5000);
    auto flower = makeAt(kNoBehaviour, 0, 0, -4000);
    auto bee = makeAt(TDO::KINDBEE, 0, 500, -1000);
    bee->following = 1, bee->followTDO = oldTarget;
    currentFlower = flower;
    ScriptedRandom random;
    random.then({c.draw});
    renderFrame();
    EXPECT_EQ(random.takeRecord().front(), "int(300,1)");
    EXPECT_EQ(bee->followTDO, c.picks ? flower : oldTarget);
    EXPECT_EQ(bee->following, 1);
  }
}

// The seed gap counts down before it is tested: a bee that finds it at 1
// drops the owed seed in that same update.
TEST_F(ScriptedDrawsTest, SeedGapCountsDownBeforeItIsTested) {
  struct Case {
    int32_t timerBefore;
    bool drops;
    int32_t timerAfter;
  } cases[] = {{0, true, 300}, {1, true, 300}, {2, false, 1}, {300, false, 299}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timerBefore);
    resetWorld();
    worldServices = {&screen_, &input_, &clock_};
    makeAt(TDO::KINDBEE, 0, 500, -1000);
    seedBudget = 1;
    seedDropTimer = c.timerBefore;
    renderFrame();
    EXPECT_EQ(countKind(TDO::KINDSEED), c.drops ? 1 : 0);
    EXPECT_EQ(seedBudget, c.drops ? 0 : 1);
    EXPECT_EQ(seedDropTimer, c.timerAfter);
  }
}

// [flower] ------------------------------------------------------------------

// A flower's one draw in an update is its 1-in-200 chance of becoming current.
TEST_F(ScriptedDrawsTest, FlowerBecomesCurrentOneTimeIn200) {
  struct Case {
    double draw;
    bool current;
  } cases[] = {
      {0.0, true},
      {0.99 / 200, true},
      {1.01 / 200, false},  // still current at 1 in 150
      {0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    resetWorld();
    worldServices = {&screen_, &input_, &clock_};
    auto flower = TDO::New();
    flower->flowerMe();
    auto newer = TDO::New();
    newer->flowerMe();  // now current
    newer->kind = kNoBehaviour;
    ScriptedRandom random;
    random.then({c.draw});
    renderFrame();
    EXPECT_EQ(random.takeRecord(), Record{"int(200,1)"});
    EXPECT_EQ(currentFlower, c.current ? flower : newer);
  }
}

// [foliage] -----------------------------------------------------------------

// A milestone bee is made (and placed) before the new foliage draws its type.
TEST_F(ScriptedDrawsTest, FoliageDrawsItsTypeAfterTheMilestoneBee) {
  playerCloud = makeAt(TDO::KINDCLOUD, 0, 128, 0);
  struct Case {
    int32_t countBefore;
    bool milestone;
  } cases[] = {{98, false}, {99, true}, {499, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.countBefore);
    foliageCount = c.countBefore;
    auto plant = TDO::New();
    ScriptedRandom random;
    if (c.milestone) random.then({0.75, 0.5, 0.25});
    random.then({fractionGiving(1, 0, 10)});  // the second tree draw
    plant->foliageMe(3);
    EXPECT_EQ(random.takeRecord(),
              c.milestone ? concat({kNewObject, {"int(0,10)"}}) : Record{"int(0,10)"});
    EXPECT_EQ(plant->image, tree2Image);
    EXPECT_EQ(plant->frameOffset, 3 * 14);
    if (!c.milestone) continue;
    const auto& bee = worldList->back();
    EXPECT_EQ(bee->x, 2500.0f);
    EXPECT_EQ(bee->y, 105.0f);
    EXPECT_EQ(bee->z, -2500.0f);
  }
}

// Withered foliage leaves a plain tree placed across first, then in depth,
// each by its own draw over (-2000, 2000), after the tree's own draws.
TEST_F(ScriptedDrawsTest, WitheredFoliageSproutsAcrossThenInDepth) {
  auto plant = TDO::New();
  plant->foliageMe(4);
  plant->x = 100, plant->z = -3000;
  plant->deathCounter = 1;  // its last withering update
  ScriptedRandom random;
  random.then({0.5, 0.5, 0.5, fractionGiving(10, 0, 10), 0.25, 0.875});
  renderFrame();
  EXPECT_EQ(random.takeRecord(),
            concat({kNewObject, {"int(0,10)", "real(-2000,2000)", "real(-2000,2000)"}}));
  ASSERT_EQ(worldList->size(), 1u) << "the old plant purged, its sprout in its place";
  const auto& sprout = worldList->back();
  EXPECT_EQ(sprout->image, grassImage);
  EXPECT_EQ(sprout->seedType, 0);
  EXPECT_EQ(sprout->x, 100.0f - 1000.0f);
  EXPECT_EQ(sprout->z, -3000.0f + 1500.0f);
}

}  // namespace
}  // namespace world_test
