#include "world/tdo_pool.h"

#include <new>
#include <vector>

namespace tdo_pool {
namespace {

constexpr std::size_t kSlotsPerBlock = 256;  // 32 KiB blocks
constexpr std::align_val_t kAlignment{kSlotBytes};

struct FreeSlot {
  FreeSlot* next;
};

struct Pool {
  std::vector<void*> blocks;
  FreeSlot* freeSlots = nullptr;
  std::size_t live = 0;

  void addBlock() {
    char* block = static_cast<char*>(::operator new(kSlotsPerBlock * kSlotBytes, kAlignment));
    blocks.push_back(block);
    // Threaded so that the block's slots are handed out first to last.
    for (std::size_t i = kSlotsPerBlock; i-- > 0;)
      freeSlots = new (block + i * kSlotBytes) FreeSlot{freeSlots};
  }

  void releaseBlocks() {
    for (void* block : blocks) ::operator delete(block, kAlignment);
    blocks.clear();
    blocks.shrink_to_fit();
    freeSlots = nullptr;
  }
};

Pool& pool() {
  // Made on first use and never destroyed: objects held by globals are let
  // go at exit, after any pool destroyed in turn would be gone.
  static Pool* instance = new Pool;
  return *instance;
}

}  // namespace

void* allocate() {
  Pool& p = pool();
  if (!p.freeSlots) p.addBlock();
  FreeSlot* slot = p.freeSlots;
  p.freeSlots = slot->next;
  ++p.live;
  return slot;
}

void release(void* slot) {
  if (!slot) return;
  Pool& p = pool();
  p.freeSlots = new (slot) FreeSlot{p.freeSlots};
  if (--p.live == 0) p.releaseBlocks();
}

}  // namespace tdo_pool
