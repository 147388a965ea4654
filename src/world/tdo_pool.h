// Where world objects live: slots of 128 bytes, each starting on a 128-byte
// boundary, carved from blocks of a few hundred. The world pass reads every
// object each frame, and a big meadow does not fit in the cache: an object
// that sits in one aligned pair of cache lines arrives in one memory fetch,
// where one from the general heap straddles three lines. Freed slots are
// reused first (they are likely still in the cache). When the last object
// goes, the blocks are given back, so an emptied world leaves no memory held.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tdo_pool {

constexpr std::size_t kSlotBytes = 128;

void* allocate();
void release(void* slot);
// Slots released so far: while it stands still, no object has gone, so no
// address seen earlier can have been taken by a new object.
std::uint64_t releasedCount();

}  // namespace tdo_pool
