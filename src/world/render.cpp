// The depth pass: the world's single entry per frame.
//
// The meadow is drawn in layered pseudo-3D: every object is a flat picture
// scaled by its distance in front of the camera, and drawn farthest first so
// nearer ones cover it. One pass per frame:
//
//   1. sort worldList by depth (stable; DepthSorter is cheap on the nearly
//      sorted list that last frame leaves);
//   2. walk it from first to last; for each object: its kind update, its
//      perspective divisor, its facing, the nudge off z = 0, and its draw;
//   3. purge: a new list of the objects that did not die in this pass.
//
// The walk steps past an object before handling it, like a linked list's
// walker: objects made during the pass (seeds, foliage, milestone bees) are
// appended and reached later in the same pass -- unless they were made while
// the last entry was handled, when the walk has already stepped off the end;
// they wait for the next frame but still join the new list.
//
// Speed: a big meadow's objects lie scattered over the heap, and touching one
// that has left the cache costs more than updating it. So the sort reads each
// object's depth once into a compact array of keys and gives back the order
// alone; the walk then goes through the list in that order, asking for
// objects a few steps ahead, and moves each survivor into the new list as
// it leaves it. That is the purge done on the way (the new list is this
// frame's sorted order followed by the newcomers, as the purge would leave
// it), and neither the sort nor the purge has to move every entry in a pass
// of its own. The list the pass leaves behind is kept, emptied, to hold the
// next frame's survivors, which spares a large allocation per frame.
//
// The walk also notes each survivor's depth, as its update left it, beside
// the object's address in an array in the new list's order; the next sort
// reads depths from there and reaches for an object only where the list no
// longer matches the note (newcomers, or a list changed from outside). So each
// object is fetched from memory once a frame, by the walk. Within the pass an
// object's depth changes only in its own update (or, for a newcomer, in its
// setup before it is walked), so the notes are the depths the sort would read.
// A depth set from outside between passes on an object already walked joins
// the order one frame later: the world's own code never does that.
#include <utility>
#include <vector>

#include "world/behaviour.h"
#include "world/depth_sort.h"
#include "world/tdo_pool.h"
#include "world/world.h"

namespace {

constexpr float kDepthUnit = 400.0f;        // world units in front of the camera at divisor -1
constexpr float kPixelsAtUnitDepth = 8.0f;  // screen pixels per picture pixel at divisor -1
constexpr int32_t kFlipHoldUpdates = 30;    // updates before facing may change again
constexpr float kNudgedZ = 1e-10f;          // keeps later divisors off exactly zero

constexpr std::size_t kPrefetchAhead = 8;  // objects
constexpr std::size_t kCacheLine = 64;     // bytes

DepthSorter<TDOPtr> depthSorter;
std::shared_ptr<WorldList> spareList;  // last frame's list, emptied, for the next survivors

// A survivor's depth as the walk left it, and which object it belongs to.
struct NotedDepth {
  const TDO* object;
  float z;
};
// For the list the last pass left, in its order. Once the sort has read
// them the walk writes this pass's notes over them.
std::vector<NotedDepth> notedDepths;
// An address in the notes is the object it was noted for as long as no
// object has gone since (none of their slots can have been reused).
std::uint64_t releasedWhenNoted = 0;

// The list's order by depth, from the notes where they still match the list.
const std::vector<uint32_t>& depthOrder(const WorldList& list) {
  if (tdo_pool::releasedCount() != releasedWhenNoted) notedDepths.clear();
  if (notedDepths.empty())
    return depthSorter.order(list, [](const TDOPtr& object) { return object->z; });
  const TDOPtr* items = list.data();
  const NotedDepth* notes = notedDepths.data();
  const std::size_t noted = notedDepths.size();
  return depthSorter.order(list.size(), [items, notes, noted](std::size_t i) {
    const TDO* object = items[i].get();
    if (i < noted && notes[i].object == object) return notes[i].z;
    return object->z;
  });
}

void prefetchObject(const TDO* object) {
  const char* first = reinterpret_cast<const char*>(object);
  for (std::size_t offset = 0; offset < sizeof(TDO); offset += kCacheLine)
    __builtin_prefetch(first + offset);
}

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

// The walk, in the order the sort gave for the `sorted` entries that were
// in the list when the pass began, then on through those appended since.
// Survivors are moved into `survivors` as the walk leaves them; the dead stay
// behind in `list`.
class Walk {
 public:
  Walk(WorldList& list, const std::vector<uint32_t>& order, WorldList& survivors,
       std::vector<NotedDepth>& depths)
      : list_(list), order_(order), survivors_(survivors), depths_(depths) {}

  void run() {
    // The entries that were there when the pass began, in sorted order, then
    // those appended since (by updates in this walk), in the order made.
    const std::size_t sorted = order_.size();
    for (std::size_t i = 0; i < list_.size(); ++i) {
      const std::size_t ahead = i + kPrefetchAhead;
      if (ahead < list_.size()) prefetchObject(list_[ahead < sorted ? order_[ahead] : ahead].get());
      const bool wasLast = i + 1 == list_.size();
      const std::size_t at = i < sorted ? order_[i] : i;
      handle(*list_[at]);  // may append to list_, which may move it: no reference is kept across
      TDOPtr& left = list_[at];
      if (left->killMe == 0) {
        depths_.push_back({left.get(), left->z});
        survivors_.push_back(std::move(left));
      }
      // The walk stepped off the end before anything new arrived.
      if (wasLast) return keepUnwalked(i + 1);
    }
  }

 private:
  // Objects made while the last entry was handled: they wait for the next
  // frame, but they are in the world (none of them has been updated, so
  // none has died).
  void keepUnwalked(std::size_t from) {
    for (std::size_t i = from; i < list_.size(); ++i) {
      if (list_[i]->killMe == 0) survivors_.push_back(std::move(list_[i]));
    }
  }

  WorldList& list_;
  const std::vector<uint32_t>& order_;
  WorldList& survivors_;
  std::vector<NotedDepth>& depths_;  // of the walked survivors; the unwalked have none
};

}  // namespace

void releaseWorldPassScratch() {
  depthSorter = {};
  spareList.reset();
  std::vector<NotedDepth>().swap(notedDepths);
}

int TDO::render() {
  if (!worldList) return 0;
  std::shared_ptr<WorldList> survivors = std::move(spareList);
  if (!survivors) survivors = std::make_shared<WorldList>();
  WorldList& list = *worldList;
  const std::vector<uint32_t>& order = depthOrder(list);
  survivors->reserve(list.size());
  notedDepths.clear();
  notedDepths.reserve(list.size());
  Walk(list, order, *survivors, notedDepths).run();
  std::shared_ptr<WorldList> old = std::exchange(worldList, std::move(survivors));
  if (old.use_count() == 1) {  // nobody else holds it: keep it, emptied, for the next frame
    old->clear();              // the last hold on the dead goes here
    spareList = std::move(old);
  }
  releasedWhenNoted = tdo_pool::releasedCount();
  return 0;
}
