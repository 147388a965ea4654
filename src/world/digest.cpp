/*
 * Folds the world state into one 64-bit FNV-1a value: the list's length, then each object's
 * floats, picture shape, integers and follow target in list order, then the current flower and
 * player cloud, the counters, the random state and the camera. Linked objects and pictures go in
 * by their contents, not their addresses, so two runs that allocate differently can still match.
 * The order of the adds is part of the result: reordering them changes every digest.
 */
#include "world/digest.h"

#include <bit>

#include "platform/random.h"
#include "world/world.h"

namespace {

// FNV-1a, 64 bits: cheap, and any changed bit changes the result.
class Fnv {
 public:
  void add(uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) {
      // Feeds the four bytes lowest first, each XORed in and then multiplied by the prime; for
      // 0x0102 that is 0x02, 0x01, 0x00, 0x00.
      hash_ = (hash_ ^ ((word >> (8 * byte)) & 0xffu)) * kPrime;
    }
  }
  void add(int32_t value) { add(static_cast<uint32_t>(value)); }
  void add(float value) { add(std::bit_cast<uint32_t>(value)); }
  uint64_t value() const { return hash_; }

 private:
  static constexpr uint64_t kPrime = 0x100000001b3ull;
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// Pictures by their shape: their ids depend on how many pictures were made before.
void addPicture(Fnv& fnv, const platform::Image* image) {
  // A missing picture adds one word, -1, where a picture adds three.
  if (!image) return fnv.add(-1);
  fnv.add(image->frameWidth());
  fnv.add(image->frameHeight());
  fnv.add(image->frameCount());
}

// Another object by where it stands and what it is.
void addLink(Fnv& fnv, const TDO* object) {
  if (!object) return fnv.add(-1);
  fnv.add(object->x);
  fnv.add(object->z);
  fnv.add(object->kind);
  fnv.add(object->killMe);
}

void addObject(Fnv& fnv, const TDO& o) {
  for (float f : {o.x, o.y, o.z, o.xv, o.yv, o.zv, o.dx, o.dy, o.dz}) fnv.add(f);
  addPicture(fnv, o.image.get());
  for (int32_t i :
       {o.frame, o.kind, o.spawnTimer, o.rainTimer, o.lifeTimer, o.following, o.deathCounter,
        o.killMe, o.facing, o.flipTimer, o.maxFrame, o.seedType, o.frameOffset})
    fnv.add(i);
  // Goes through addLink rather than addObject, so a chain of bees following each other is never
  // walked.
  addLink(fnv, o.followTDO.get());
}

}  // namespace

uint64_t worldDigest() {
  Fnv fnv;
  if (worldList) {
    // The length comes first, so an empty list adds 0 while a missing list adds nothing.
    fnv.add(static_cast<int32_t>(worldList->size()));
    for (const TDOPtr& o : *worldList) addObject(fnv, *o);
  }
  addLink(fnv, currentFlower.get());
  addLink(fnv, playerCloud.get());
  for (int32_t i : {foliageCount, seedBudget, seedDropTimer, platform::randomState()}) fnv.add(i);
  for (float f : {camX, camY, camZ, camXv, camYv, camZv}) fnv.add(f);
  return fnv.value();
}
