/*
 * Tests TDO objects on the WorldTest fixture: creation through TDO::New, which appends to a shared
 * worldList made on first use; the order and ranges of its placement draws; depth comparison; hold
 * counting through TDOPtr; the order in which a destroyed object lets go of what it holds; and
 * each kind's setup method. Several tests reseed platform random, take a draw, then reseed with
 * the same value, so the draw the object itself makes is known in advance. The foliage tests also
 * drive the shared globals foliageCount and playerCloud, which must be set before foliageMe runs.
 */
#include <gtest/gtest.h>

#include <limits>

#include "world_fixture.h"

namespace world_test {
namespace {

using TdoTest = WorldTest;

TEST_F(TdoTest, NewMakesAPlainBeeAtTheEndOfTheList) {
  // The list must not exist yet, so the first object is the one that creates it.
  ASSERT_EQ(worldList, nullptr);
  TDOPtr first = TDO::New();
  ASSERT_NE(worldList, nullptr) << "the first object makes the list";
  // The pointer is kept so the next check shows a later New reuses this list rather than replacing
  // it.
  const auto list = worldList;
  TDOPtr second = TDO::New();
  EXPECT_EQ(worldList, list) << "later objects reuse it";
  ASSERT_EQ(worldList->size(), 2u);
  EXPECT_EQ(worldList->back(), second);

  EXPECT_EQ(second->kind, TDO::KINDBEE);
  EXPECT_EQ(second->image, beeImage);
  EXPECT_EQ(second->frame, 0);
  EXPECT_EQ(second->xv, 0.0f);
  EXPECT_EQ(second->yv, 0.0f);
  EXPECT_EQ(second->zv, 0.0f);
  EXPECT_EQ(second->followTDO, nullptr);
  EXPECT_EQ(second->killMe, 0);
}

TEST_F(TdoTest, NewDrawsAcrossThenHeightThenDepth) {
  // Reseeding with the same value replays the same sequence, so x, y and z are the three draws New
  // should make, in this order; a New that drew depth before height would fail these checks.
  platform::seedRandom(4242);
  const float x = static_cast<float>(platform::randomReal(-5000, 5000));
  const float y = static_cast<float>(platform::randomReal(10, 200));
  const float z = static_cast<float>(platform::randomReal(-5000, 5000));
  platform::seedRandom(4242);
  TDOPtr bee = TDO::New();
  EXPECT_EQ(bee->x, x);
  EXPECT_EQ(bee->y, y);
  EXPECT_EQ(bee->z, z);
  // Further objects check the half-open ranges: across and depth in [-5000, 5000), height in [10,
  // 200).
  for (int i = 0; i < 1000; ++i) {
    TDOPtr o = TDO::New();
    ASSERT_TRUE(o->x >= -5000 && o->x < 5000 && o->y >= 10 && o->y < 200 && o->z >= -5000 &&
                o->z < 5000);
  }
}

// Compare gives 1 only when a.z is greater (-3 vs -4); equal depths give -1, and since -0.0 equals
// 0.0 both orders of the two zeros count as equal.
TEST_F(TdoTest, CompareNeverReportsEquality) {
  struct Case {
    float a, b;
    int expected;
  } cases[] = {
      {1, 2, -1}, {2, 1, 1}, {5, 5, -1}, {-0.0f, 0.0f, -1}, {0.0f, -0.0f, -1}, {-3, -4, 1},
  };
  TDO a, b;
  for (const Case& c : cases) {
    a.z = c.a, b.z = c.b;
    EXPECT_EQ(a.Compare(b), c.expected) << c.a << " vs " << c.b;
  }
}

TEST_F(TdoTest, DestructionDropsTheTargetBeforeThePicture) {
  // The target's own picture goes when the target does.
  auto targetGone = std::make_shared<bool>(false);
  // The target holds the only reference to its picture, so that picture's deleter runs exactly
  // when the target itself goes.
  TDOPtr target(new TDO);
  target->image = std::shared_ptr<platform::Image>(new platform::Image({platform::Pixels(1, 1)}, 0),
                                                   [targetGone](platform::Image* image) {
                                                     *targetGone = true;
                                                     delete image;
                                                   });
  bool targetGoneFirst = false;
  bool pictureReleased = false;
  auto* object = new TDO;
  // Moved in, so the object becomes the target's sole holder and deleting the object is what frees
  // the target.
  object->followTDO = std::move(target);
  // This deleter reads targetGone at the moment the object's own picture is released, recording
  // whether followTDO was let go first.
  object->image = std::shared_ptr<platform::Image>(new platform::Image({platform::Pixels(1, 1)}, 0),
                                                   [&](platform::Image* image) {
                                                     pictureReleased = true;
                                                     targetGoneFirst = *targetGone;
                                                     delete image;
                                                   });
  delete object;
  EXPECT_TRUE(pictureReleased);
  EXPECT_TRUE(targetGoneFirst);
}

// Holds: every copy counts, a move hands its hold over, and taking a new
// object is safe even when letting the old one go ends the holder of the new.
TEST_F(TdoTest, HoldsCountCopiesAndSurviveReassignment) {
  TDOPtr flower = TDO::New();
  // One hold belongs to worldList and one to this local.
  ASSERT_EQ(flower.use_count(), 2) << "the list and this";
  TDOPtr copy = flower;
  EXPECT_EQ(flower.use_count(), 3);
  TDOPtr moved = std::move(copy);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(flower.use_count(), 3) << "a move adds no hold";
  // Assigning a pointer to itself must neither drop the count nor free the object.
  moved = moved;  // NOLINT: assignment to itself keeps the hold
  EXPECT_EQ(flower.use_count(), 3);
  moved.reset();
  EXPECT_EQ(flower.use_count(), 2);

  // A bee held only here follows the flower; taking the flower in its place
  // lets the bee go, and with it the bee's own hold on the flower.
  auto* bee = new TDO;
  TDOPtr held(bee);
  held->followTDO = flower;
  flower.reset();
  worldList->clear();
  // With the local and the list both gone, the bee is the last holder, so releasing the bee would
  // also free the flower.
  ASSERT_EQ(held->followTDO.use_count(), 1) << "only the bee holds the flower";
  // The flower must be taken from followTDO before the old bee is released, because releasing the
  // bee destroys followTDO; afterwards held is the flower's only holder.
  held = held->followTDO;
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(held->followTDO, nullptr) << "still a whole flower, never followed anything";
}

// [setups] ------------------------------------------------------------------

TEST_F(TdoTest, SetupsGiveEachKindItsPictureAndStart) {
  playerCloud = TDO::New();
  struct Case {
    const char* name;
    void (*setup)(TDO&);
    int32_t kind;
    std::shared_ptr<platform::Image>* image;
    int32_t frame;
    float y;
  } cases[] = {
      {"cloud", [](TDO& o) { o.cloudMe(); }, TDO::KINDCLOUD, &cloudImage, 3, 128.0f},
      {"seed", [](TDO& o) { o.seedMe(); }, TDO::KINDSEED, &seedImage, 0, 77.0f},
      {"queen", [](TDO& o) { o.queenMe(); }, TDO::KINDBEE, &bee2Image, 0, 77.0f},
      {"colour 0", [](TDO& o) { o.colourMe(0); }, TDO::KINDBEE, &beeImage, 0, 77.0f},
      {"colour 4", [](TDO& o) { o.colourMe(4); }, TDO::KINDBEE, &beeImage, 4, 77.0f},
      {"colour 6", [](TDO& o) { o.colourMe(6); }, TDO::KINDBEE, &beeImage, 6, 77.0f},
      {"colour 7", [](TDO& o) { o.colourMe(7); }, TDO::KINDBEE, &beeImage, 6, 77.0f},
      {"colour huge", [](TDO& o) { o.colourMe(1 << 30); }, TDO::KINDBEE, &beeImage, 6, 77.0f},
      {"colour negative", [](TDO& o) { o.colourMe(-2); }, TDO::KINDBEE, &beeImage, 0, 77.0f},
  };
  for (const Case& c : cases) {
    TDOPtr o = TDO::New();
    // Frame 3 and height 77 are preset so each case shows what its setup changes: colourMe clamps
    // its argument into 0..6 (7 and 1 << 30 give 6, -2 gives 0), and only the cloud moves the
    // height, to 128.
    o->frame = 3, o->y = 77.0f;
    c.setup(*o);
    EXPECT_EQ(o->kind, c.kind) << c.name;
    EXPECT_EQ(o->image, *c.image) << c.name;
    EXPECT_EQ(o->frame, c.frame) << c.name;
    EXPECT_EQ(o->y, c.y) << c.name;
  }
}

TEST_F(TdoTest, FlowerBecomesCurrentAndPicksItsPictureFromOneDraw) {
  const std::shared_ptr<platform::Image>* pictures[] = {&flower01Image, &flower02Image,
                                                        &flower03Image, &flower04Image};
  TDOPtr earlier;
  bool seen[4] = {};
  for (int i = 1; i <= 40; ++i) {
    const int32_t seed = i * 48611 + 977;  // small seeds give small first draws
    TDOPtr flower = TDO::New();
    // The reseed makes this draw equal the 0..3 pick flowerMe makes for its picture.
    platform::seedRandom(seed);
    const int pick = platform::randomInt(0, 3);
    platform::seedRandom(seed);
    flower->flowerMe();
    seen[pick] = true;
    EXPECT_EQ(flower->image, *pictures[pick]);
    EXPECT_EQ(flower->kind, TDO::KINDFLOWER);
    EXPECT_EQ(flower->y, 0.0f);
    EXPECT_EQ(flower->lifeTimer, 1600);
    EXPECT_EQ(currentFlower, flower);
    // Becoming current moves currentFlower to the newest flower without taking the earlier one out
    // of the list.
    if (earlier) {
      EXPECT_TRUE(inWorld(earlier)) << "the earlier flower stays in the world";
    }
    earlier = flower;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

TEST_F(TdoTest, FoliageFollowsItsDrawAndVariant) {
  struct Expect {
    std::shared_ptr<platform::Image>* image;
    int32_t maxFrame;
    bool usesVariantRow;
  };
  // Draws 0..10: two trees, two bushes, seven grasses.
  const Expect byDraw[11] = {
      {&tree2Image, 13, true}, {&tree2Image, 13, true}, {&bushImage, 9, false},
      {&bushImage, 9, false},  {&grassImage, 7, false}, {&grassImage, 7, false},
      {&grassImage, 7, false}, {&grassImage, 7, false}, {&grassImage, 7, false},
      {&grassImage, 7, false}, {&grassImage, 7, false}};
  bool seen[11] = {};
  for (int i = 1; i <= 60; ++i) {
    const int32_t seed = i * 48611 + 977;
    // Variants run 0..6; only the two tree draws use the variant row, at 14 frames per row, so
    // variant 3 gives offset 42, while bushes and grass keep offset 0.
    const int variant = i % 7;
    TDOPtr plant = TDO::New();
    platform::seedRandom(seed);
    // The same reseeding trick predicts foliageMe's 0..10 type draw, which indexes byDraw.
    const int draw = platform::randomInt(0, 10);
    platform::seedRandom(seed);
    plant->foliageMe(variant);
    const Expect& e = byDraw[draw];
    seen[draw] = true;
    EXPECT_EQ(plant->kind, TDO::KINDFOLIAGE);
    EXPECT_EQ(plant->image, *e.image) << "draw " << draw;
    EXPECT_EQ(plant->maxFrame, e.maxFrame);
    EXPECT_EQ(plant->seedType, variant);
    EXPECT_EQ(plant->frameOffset, e.usesVariantRow ? 14 * variant : 0);
    EXPECT_EQ(plant->y, 0.0f);
    EXPECT_EQ(plant->frame, 0);
  }
  // Each foliageMe adds one to foliageCount, and none was made earlier in this test.
  EXPECT_EQ(foliageCount, 60);
  EXPECT_TRUE(seen[0] && seen[2] && seen[10]) << "trees, bushes and grass all drawn";
}

// The count after the increment decides: 100, 150, 200, 250, 300 and 350 bring colour bees 1 to 6,
// 400 and 450 bring none, 500 brings the queen on bee2Image, and 101 and 1000 bring nothing; for
// example 99 before becomes 100, a bee with frame 1.
TEST_F(TdoTest, FoliageMilestonesBringColouredBeesAndTheQueen) {
  playerCloud = TDO::New();
  playerCloud->cloudMe();
  struct Case {
    int32_t countBefore;
    bool makesBee;
    std::shared_ptr<platform::Image>* image;
    int32_t frame;
  } cases[] = {
      {98, false, nullptr, 0},    {99, true, &beeImage, 1},  {149, true, &beeImage, 2},
      {199, true, &beeImage, 3},  {249, true, &beeImage, 4}, {299, true, &beeImage, 5},
      {349, true, &beeImage, 6},  {399, false, nullptr, 0},  {449, false, nullptr, 0},
      {499, true, &bee2Image, 0}, {100, false, nullptr, 0},  {999, false, nullptr, 0},
  };
  for (const Case& c : cases) {
    foliageCount = c.countBefore;
    TDOPtr plant = TDO::New();
    // Taken after the plant exists, so the plant sits at before - 1 and any milestone bee is
    // appended behind it.
    const size_t before = worldList->size();
    plant->foliageMe(2);
    EXPECT_EQ(foliageCount, c.countBefore + 1);
    ASSERT_EQ(worldList->size(), before + (c.makesBee ? 1 : 0)) << "count " << c.countBefore + 1;
    if (!c.makesBee) continue;
    const TDOPtr& bee = worldList->back();
    EXPECT_EQ(worldList->at(before - 1), plant) << "the bee stands behind the foliage";
    EXPECT_EQ(bee->kind, TDO::KINDBEE);
    EXPECT_EQ(bee->image, *c.image);
    EXPECT_EQ(bee->frame, c.frame);
    // Milestone bees are made following playerCloud, which is why the cloud is set up before any
    // case runs.
    EXPECT_EQ(bee->followTDO, playerCloud);
    EXPECT_EQ(bee->following, 1);
  }
}

}  // namespace
}  // namespace world_test
