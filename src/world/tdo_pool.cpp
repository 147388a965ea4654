#include "world/tdo_pool.h"

#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Under AddressSanitizer every object is an allocation of its own, so that
// a use after the last hold is caught rather than hidden by a reused slot.
#if defined(__SANITIZE_ADDRESS__)
#define QM_TDO_POOL_SEPARATE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_TDO_POOL_SEPARATE 1
#endif
#endif

namespace tdo_pool {

namespace {
std::uint64_t released = 0;
}  // namespace

std::uint64_t releasedCount() { return released; }

#if defined(QM_TDO_POOL_SEPARATE)

void* allocate() { return ::operator new (kSlotBytes, std::align_val_t{kSlotBytes}); }
void release(void* slot) {
  if (slot) ++released;
  ::operator delete (slot, std::align_val_t{kSlotBytes});
}

#else

namespace {

// Blocks of 32 KiB while the world is small, so it holds little spare room;
// once it has 2 MiB, blocks of 2 MiB, aligned to 2 MiB and asked to be backed
// by one large page each: a walk over 100,000 scattered objects would
// otherwise miss the address cache at almost every one.
constexpr std::size_t kSmallBlockBytes = 32 * 1024;
constexpr std::size_t kLargePageBytes = 2 * 1024 * 1024;

struct Block {
  void* memory;
  std::size_t bytes;
};

std::align_val_t alignmentFor(std::size_t bytes) {
  return std::align_val_t{bytes >= kLargePageBytes ? kLargePageBytes : kSlotBytes};
}

void* newBlock(std::size_t bytes) {
  void* memory = ::operator new(bytes, alignmentFor(bytes));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= kLargePageBytes) madvise(memory, bytes, MADV_HUGEPAGE);  // only a hint
#endif
  return memory;
}

struct FreeSlot {
  FreeSlot* next;
};

struct Pool {
  std::vector<Block> blocks;
  std::size_t heldBytes = 0;
  FreeSlot* freeSlots = nullptr;
  std::size_t live = 0;

  void addBlock() {
    const std::size_t bytes = heldBytes < kLargePageBytes ? kSmallBlockBytes : kLargePageBytes;
    heldBytes += bytes;
    char* block = static_cast<char*>(newBlock(bytes));
    blocks.push_back({block, bytes});
    // Threaded so that the block's slots are handed out first to last.
    for (std::size_t i = bytes / kSlotBytes; i-- > 0;)
      freeSlots = new (block + i * kSlotBytes) FreeSlot{freeSlots};
  }

  void releaseBlocks() {
    for (const Block& block : blocks) ::operator delete(block.memory, alignmentFor(block.bytes));
    blocks.clear();
    heldBytes = 0;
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
  ++released;
  Pool& p = pool();
  p.freeSlots = new (slot) FreeSlot{p.freeSlots};
  if (--p.live == 0) p.releaseBlocks();
}

#endif

}  // namespace tdo_pool
