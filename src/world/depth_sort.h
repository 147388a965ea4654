// Sorting the world list by depth: ascending, equal depths kept in list order.
//
// Each item's depth is read once, into a sort code: the depth's bits made an
// unsigned number in the same order, above the item's position in the list.
// Codes are all different, so sorting them is a stable sort by depth; every
// float has one, so a depth that is not a number cannot upset the sort.
//
// From one frame to the next the list is nearly in order: a few objects drift
// past a neighbour, a few new ones wait at the end. So the codes are laid down
// in one pass, each after the last or slid a few places back into order; the
// few that belong further back (newcomers, fast movers) are set aside, sorted
// alone and merged in. A list in order costs one pass, a shuffled one an
// ordinary sort. (A plain sort of the whole list costs ten times as much on a
// meadow of 100,000: bench/README.md.)
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace depth_sort {

// How far back a code may slide into place before it is set aside.
constexpr std::ptrdiff_t kMaxSlide = 16;

// The float's bits as an unsigned number in the same order: negatives flipped
// whole, positives above them. Adding 0 first makes -0 into +0, so the two
// zeros stay equal as they are for floats.
inline uint32_t orderedBits(float depth) {
  const uint32_t bits = std::bit_cast<uint32_t>(depth + 0.0f);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

inline void layDown(uint64_t code, std::vector<uint64_t>& laid, std::vector<uint64_t>& strays) {
  auto at = laid.end();
  const auto reach = laid.end() - std::min<std::ptrdiff_t>(kMaxSlide, std::ssize(laid));
  while (at != reach && code < *(at - 1)) --at;
  if (at != laid.begin() && code < *(at - 1)) {
    strays.push_back(code);
  } else {
    laid.insert(at, code);
  }
}

}  // namespace depth_sort

template <class Item, class DepthOf>
void sortByDepth(std::vector<Item>& items, DepthOf depthOf) {
  std::vector<uint64_t> laid, strays;
  laid.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const uint32_t bits = depth_sort::orderedBits(depthOf(items[i]));
    depth_sort::layDown(static_cast<uint64_t>(bits) << 32 | i, laid, strays);
  }
  std::sort(strays.begin(), strays.end());
  std::vector<uint64_t> codes(items.size());
  std::merge(laid.begin(), laid.end(), strays.begin(), strays.end(), codes.begin());
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (const uint64_t code : codes) sorted.push_back(std::move(items[static_cast<uint32_t>(code)]));
  items.swap(sorted);
}
