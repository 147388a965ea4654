/*
 * Prepares what the benchmarks share: the game's embedded files and world pictures, each loaded
 * once into function statics; a seeded meadow of a requested size; and one SDL system kept in a
 * file global until released. populateMeadow resets the world, writes the cached pictures back
 * into the world's picture slots, seeds the random generator, then adds bees, the cloud, flowers,
 * seeds and foliage in a fixed order, so a given seed and count repeat the same random draws.
 * sdlSystem tries the display first, then the offscreen software path.
 */
#include "bench/bench_support.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/image.h"
#include "platform/random.h"
#include "shell/catalogue.h"
#include "shell/population.h"
#include "shell/startup.h"
#include "world/world.h"

namespace bench {
namespace {

constexpr int kColours = 7;  // bee colours, and so seed and tree variants
constexpr int32_t kFlowerLifeFrames = 1600;
constexpr int32_t kWitherFrames = 30;
constexpr int32_t kFramesPerGrowthCell = 6;
constexpr int32_t kFlowerLastGrowthCell = 7;
constexpr int32_t kFoliageCrowdLimit = 1000;

// Shares of a grown meadow, in objects per thousand (foliage takes the rest).
constexpr int kFlowersPerThousand = 50;
constexpr int kSeedsPerThousand = 10;
constexpr int kWitheringPerHundred = 10;  // flowers and foliage caught withering
constexpr int kFollowingPerHundred = 30;  // bees on their way to a flower

// Draws from 1..100, so a percent of 10 passes on 10 of those 100 values.
bool percentChance(int percent) { return platform::randomInt(1, 100) <= percent; }

void addFlower() {
  TDOPtr flower = TDO::New();
  flower->flowerMe();
  if (percentChance(kWitheringPerHundred)) {
    flower->lifeTimer = 0;
    flower->deathCounter = platform::randomInt(1, kWitherFrames);
  } else {
    // A growing flower's spawn timer counts up as its life counts down. Life 1580 gives spawn 20
    // and frame 3; life 1000 gives spawn 600 and frame 7, the cap.
    flower->lifeTimer = platform::randomInt(1, kFlowerLifeFrames);
    flower->spawnTimer = kFlowerLifeFrames - flower->lifeTimer;
    flower->frame = std::min(kFlowerLastGrowthCell, flower->spawnTimer / kFramesPerGrowthCell);
  }
}

void addFoliage() {
  TDOPtr plant = TDO::New();
  plant->foliageMe(platform::randomInt(0, kColours - 1));
  // Up to two cells past the last frame, so some plants are already full grown. With maxFrame 5
  // the timer runs to 42, and the frame stays at 5 from 30 on.
  plant->spawnTimer = platform::randomInt(0, (plant->maxFrame + 2) * kFramesPerGrowthCell);
  plant->frame = std::min(plant->maxFrame, plant->spawnTimer / kFramesPerGrowthCell);
  if (percentChance(kWitheringPerHundred)) {
    plant->deathCounter = platform::randomInt(1, kWitherFrames);
  }
}

void addSeed() {
  TDOPtr seed = TDO::New();
  seed->seedMe();
  seed->seedType = platform::randomInt(0, kColours - 1);
  seed->yv = static_cast<float>(platform::randomReal(-8.0, 0.0));
}

void sendSomeBeesToFlowers() {
  for (const TDOPtr& object : *worldList) {
    // Bees that already follow something are skipped; 30% of the others follow currentFlower.
    if (object->kind != TDO::KINDBEE || object->following || !percentChance(kFollowingPerHundred))
      continue;
    object->following = 1;
    object->followTDO = currentFlower;
  }
}

std::unique_ptr<platform::SdlSystem> gSystem;

std::unique_ptr<platform::SdlSystem> openSystem(bool onDisplay, std::string& error) {
  // Presents must not wait for a (virtual) vertical blank: frames are timed
  // as fast as they can be drawn.
  setenv("SDL_RENDER_VSYNC", "0", 1);
  platform::SdlOptions options;
  options.windowed = true;
  options.softwareRenderer = !onDisplay;
  options.allowOffscreen = !onDisplay;
  options.audio = false;
  // The drawing benchmarks time the GPU batch unless one switches the back end.
  options.backEnd = platform::BackEnd::kGpu;
  auto system = platform::SdlSystem::create(options, error);
  // A system whose screen fails to open is dropped, so the caller gets null along with the reason.
  if (system && !system->screen().open(kCanvasWidth, kCanvasHeight, 0, error)) system.reset();
  return system;
}

}  // namespace

bool loadWorldPictures(const platform::Resources& resources, WorldPictures& out,
                       std::string& error) {
  platform::setAutoImageFlags(platform::kImageMipmapped);  // as start-up leaves them
  if (!shell::loadWorldPictures(resources, error)) return false;
  const auto slots = shell::worldPictureSlots();
  // Copies the shared pointers out of the world's slots, so the pictures outlive later resets.
  for (int i = 0; i < shell::kWorldPictureCount; ++i) out[i] = *slots[i];
  return true;
}

const platform::Resources& gameResources() {
  static const platform::Resources resources = [] {
    platform::Resources r;
    shell::registerAssets(r);
    return r;
  }();
  return resources;
}

const WorldPictures& worldPictures() {
  static const WorldPictures pictures = [] {
    WorldPictures p;
    std::string error;
    if (!loadWorldPictures(gameResources(), p, error)) throw std::runtime_error(error);
    return p;
  }();
  return pictures;
}

void populateMeadow(int objects, int32_t seed) {
  resetWorld();
  const WorldPictures& p = worldPictures();
  const auto slots = shell::worldPictureSlots();
  // Puts the cached pictures back into the world's slots without decoding them again.
  for (int i = 0; i < shell::kWorldPictureCount; ++i) *slots[i] = p[i];
  platform::seedRandom(seed);
  for (int i = 0; i < shell::kFirstBees; ++i) TDO::New();
  playerCloud = TDO::New();
  playerCloud->cloudMe();
  // Integer shares: 10,000 objects give 500 flowers and 100 seeds. Foliage then fills the list,
  // counting bees and the cloud, up to the requested total. If those already reach the total, no
  // foliage is added.
  const int flowers = objects * kFlowersPerThousand / 1000;
  const int seeds = objects * kSeedsPerThousand / 1000;
  for (int i = 0; i < flowers; ++i) addFlower();
  for (int i = 0; i < seeds; ++i) addSeed();
  while (static_cast<int>(worldList->size()) < objects) addFoliage();
  sendSomeBeesToFlowers();
  // Sets the count to its crowding limit.
  foliageCount = kFoliageCrowdLimit;
}

platform::SdlSystem& sdlSystem() {
  if (!gSystem) {
    std::string error;
    gSystem = openSystem(true, error);
    // Falls back to the offscreen driver with the software renderer.
    if (!gSystem) gSystem = openSystem(false, error);
    if (!gSystem) throw std::runtime_error("no SDL screen: " + error);
    platform::Screen& screen = gSystem->screen();
    screen.setOrigin(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f);
    screen.setBlend(platform::kBlendAlpha);
  }
  return *gSystem;
}

// The next sdlSystem() call opens a fresh system.
void releaseSdlScreens() { gSystem.reset(); }

}  // namespace bench
