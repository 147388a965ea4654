// The depth pass: the world's single entry per frame.
//
// The meadow is drawn in layered pseudo-3D: every object is a flat picture
// scaled by its distance in front of the camera, and drawn farthest first so
// nearer ones cover it. One pass per frame: sort worldList by depth, walk it
// (each object's kind update, its facing, its draw), then purge the dead.
#include <cstddef>
#include <memory>

#include "world/behaviour.h"
#include "world/depth_sort.h"
#include "world/world.h"

namespace {

constexpr float kDepthUnit = 400.0f;        // world units in front of the camera at divisor -1
constexpr float kPixelsAtUnitDepth = 8.0f;  // screen pixels per picture pixel at divisor -1
constexpr int32_t kFlipHoldUpdates = 30;    // updates before facing may change again
constexpr float kNudgedZ = 1e-10f;          // keeps later divisors off exactly zero

// Faces the object the way it travels across, but turns it at most once in 30 updates.
void updateFacing(TDO& object) {
  if (object.flipTimer >= 0) --object.flipTimer;
  if (object.xv > 0.0f && object.flipTimer <= 0) {
    object.facing = 0;
    object.flipTimer = kFlipHoldUpdates;
  }
  if (object.xv < 0.0f && object.flipTimer <= 0) {
    object.facing = 1;
    object.flipTimer = kFlipHoldUpdates;
  }
}

// Draws the object's cell at its projected place; depth is negative in front of the camera.
void drawProjected(platform::Screen& screen, const TDO& object, float depth) {
  if (!object.image) return;
  const float size = kPixelsAtUnitDepth / depth;  // negative
  screen.setScale(object.facing == 0 ? -size : size, -size);
  screen.drawImage(*object.image, (object.x - camX) / depth, (object.y - camY) / depth,
                   object.frame + object.frameOffset);
}

void handle(TDO& object) {
  updateByKind(object);
  const float depth = (object.z - camZ) / kDepthUnit;
  updateFacing(object);
  if (object.z == 0.0f) object.z = kNudgedZ;
  if (depth < 0.0f && worldServices.screen) drawProjected(*worldServices.screen, object, depth);
}

// First to last, stepping past each object before handling it: objects its
// update makes (seeds, foliage, milestone bees) are appended and reached later
// in this walk, unless they were made while the last entry was handled; then
// the walk already stands at the end, and they wait for the next frame.
void walk(WorldList& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const bool last = i + 1 == list.size();
    TDO& object = *list[i];  // the object stays put when an update appends to the list
    handle(object);
    if (last) break;
  }
}

// A new list of the objects that did not die, in the order the pass left them.
std::shared_ptr<WorldList> survivorsOf(WorldList& list) {
  auto survivors = std::make_shared<WorldList>();
  survivors->reserve(list.size());
  for (TDOPtr& object : list)
    if (object->killMe == 0) survivors->push_back(std::move(object));
  return survivors;
}

}  // namespace

int TDO::render() {
  if (!worldList) return 0;
  sortByDepth(*worldList, [](const TDOPtr& object) { return object->z; });
  walk(*worldList);
  worldList = survivorsOf(*worldList);
  return 0;
}
