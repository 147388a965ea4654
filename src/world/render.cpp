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
// of its own. The list the pass leaves behind is kept to hold the next
// frame's survivors, which spares a large allocation per frame: by then its
// entries are all empty (the survivors were moved out, and the dead, whose
// places the walk remembers, are let go one by one), so the next walk swaps
// each survivor into the next entry and never clears or fills the list whole.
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
#include <algorithm>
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
// The list's entries are asked for further ahead still: an entry is read to
// find the object to ask for, and one missing the cache would hold the walk up.
constexpr std::size_t kEntryPrefetchAhead = 4 * kPrefetchAhead;
constexpr std::size_t kCacheLine = 64;  // bytes

DepthSorter<TDOPtr> depthSorter;
// Last frame's list, every entry empty, to hold the next survivors in place.
std::shared_ptr<WorldList> spareList;

// A survivor's depth as the walk left it, and which object it belongs to.
struct NotedDepth {
  const TDO* object;
  float z;
};
// For the list the last pass left, in its order: the first notedCount
// entries. Once the sort has read them the walk writes this pass's notes over
// them. The array only grows, so writing notes never clears memory first.
std::vector<NotedDepth> notedDepths;
std::size_t notedCount = 0;
// An address in the notes is the object it was noted for as long as no
// object has gone since (none of their slots can have been reused).
std::uint64_t releasedWhenNoted = 0;

// The list's order by depth, from the notes where they still match the list.
const std::vector<uint32_t>& depthOrder(const WorldList& list) {
  if (tdo_pool::releasedCount() != releasedWhenNoted) notedCount = 0;
  if (notedCount == 0)
    return depthSorter.order(list, [](const TDOPtr& object) { return object->z; });
  const TDOPtr* items = list.data();
  const NotedDepth* notes = notedDepths.data();
  const std::size_t noted = notedCount;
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
// Survivors are moved into `survivors` as the walk leaves them, and their
// depths noted; the dead stay behind in `list`, and where they stand is
// remembered, so that the purge can let go of them without a look at the rest.
//
// `survivors` comes in holding empty entries (last frame's list): each
// survivor is swapped into the next one, and the list only grows when the
// survivors outnumber them.
class Walk {
 public:
  Walk(WorldList& list, const std::vector<uint32_t>& order, WorldList& survivors,
       std::vector<uint32_t>& dead)
      : list_(list),
        order_(order),
        survivors_(survivors),
        dead_(dead),
        empties_(survivors.data()),
        notes_(notedDepths.data()),
        roomInPlace_(std::min(survivors.size(), notedDepths.size())) {}

  void run() {
    if (list_.empty()) return finish(0);
    const std::size_t sorted = order_.size();
    const uint32_t* order = order_.data();
    // Most of the walk: entries from the sort with more of them ahead, so none
    // is the list's last and the object to ask for is always the sort's.
    const std::size_t steady = sorted > kEntryPrefetchAhead ? sorted - kEntryPrefetchAhead : 0;
    std::size_t i = 0;
    for (; i < steady; ++i) {
      __builtin_prefetch(&list_[order[i + kEntryPrefetchAhead]]);
      prefetchObject(list_[order[i + kPrefetchAhead]].get());
      walkEntry(order[i]);
    }
    // The rest, and whatever updates appended on the way.
    for (;; ++i) {
      // Updates may append to the list, which may move it: nothing of it is kept across one.
      const std::size_t size = list_.size();
      const std::size_t ahead = i + kPrefetchAhead;
      if (ahead < size) prefetchObject(list_[ahead < sorted ? order[ahead] : ahead].get());
      walkEntry(i < sorted ? order[i] : i);
      // The walk stepped off the end before anything new arrived.
      if (i + 1 == size) return keepUnwalked(i + 1);
    }
  }

 private:
  // Inlined in both loops of run(), where the walk's state stays in registers.
  [[gnu::always_inline]] void walkEntry(std::size_t at) {
    TDO& object = *list_[at];
    handle(object);
    if (object.killMe == 0) {
      keepWalked(object, list_[at]);
    } else {
      dead_.push_back(static_cast<uint32_t>(at));
    }
  }

  // A survivor the walk handled: kept, and its depth noted, both at kept_.
  void keepWalked(const TDO& object, TDOPtr& survivor) {
    if (kept_ >= roomInPlace_) return keepWalkedMakingRoom(object, survivor);
    notes_[kept_] = {&object, object.z};
    empties_[kept_].swap(survivor);
    ++kept_;
  }

  void keepWalkedMakingRoom(const TDO& object, TDOPtr& survivor) {
    if (kept_ == notedDepths.size()) {
      notedDepths.resize(kept_ + kept_ / 8 + kFirstNotes);
      notes_ = notedDepths.data();
    }
    notes_[kept_] = {&object, object.z};
    keep(survivor);
  }

  void keep(TDOPtr& survivor) {
    if (kept_ < survivors_.size()) {
      survivors_[kept_].swap(survivor);
    } else {
      survivors_.push_back(std::move(survivor));
    }
    ++kept_;
  }

  // Objects made while the last entry was handled: they wait for the next
  // frame, but they are in the world (none of them has been updated, so
  // none has died). They have no depth notes.
  void keepUnwalked(std::size_t from) {
    const std::size_t walkedSurvivors = kept_;
    for (std::size_t i = from; i < list_.size(); ++i) {
      if (list_[i]->killMe == 0) {
        keep(list_[i]);
      } else {
        dead_.push_back(static_cast<uint32_t>(i));
      }
    }
    finish(walkedSurvivors);
  }

  // Empty entries past the survivors go.
  void finish(std::size_t noted) {
    survivors_.resize(kept_);
    notedCount = noted;
  }

  static constexpr std::size_t kFirstNotes = 1024;

  WorldList& list_;
  const std::vector<uint32_t>& order_;
  WorldList& survivors_;
  std::vector<uint32_t>& dead_;  // where the dead stand in list_
  TDOPtr* empties_;              // survivors_'s entries, empty when the walk began
  NotedDepth* notes_;
  std::size_t roomInPlace_;  // survivors kept and noted before either array must grow
  std::size_t kept_ = 0;
};

std::vector<uint32_t> deadAt;  // scratch for the walk

// The purge's last step on the list the pass leaves behind: the dead are let
// go, in the list's order as a plain purge would, and what is left is empty
// entries, ready to take the next frame's survivors.
void releaseDead(WorldList& old, std::vector<uint32_t>& dead) {
  std::sort(dead.begin(), dead.end());
  for (const uint32_t at : dead) old[at].reset();
  dead.clear();
}

}  // namespace

void releaseWorldPassScratch() {
  depthSorter = {};
  spareList.reset();
  std::vector<NotedDepth>().swap(notedDepths);
  notedCount = 0;
  std::vector<uint32_t>().swap(deadAt);
}

int TDO::render() {
  if (!worldList) return 0;
  std::shared_ptr<WorldList> survivors = std::move(spareList);
  if (!survivors) survivors = std::make_shared<WorldList>();
  WorldList& list = *worldList;
  const std::vector<uint32_t>& order = depthOrder(list);
  survivors->reserve(list.size());
  if (notedDepths.size() < list.size()) notedDepths.resize(list.size());
  notedCount = 0;
  Walk(list, order, *survivors, deadAt).run();
  std::shared_ptr<WorldList> old = std::exchange(worldList, std::move(survivors));
  if (old.use_count() == 1) {   // nobody else holds it: keep it, emptied, for the next frame
    releaseDead(*old, deadAt);  // the last hold on the dead goes here
    spareList = std::move(old);
  }
  deadAt.clear();
  releasedWhenNoted = tdo_pool::releasedCount();
  return 0;
}
