// Sorting the world list by depth: ascending, equal depths kept in list order.
//
// Each item's depth is read once, into a sort code: the depth's bits made an
// unsigned number in the same order, above the item's position in the list.
// Codes are all different, so sorting them is a stable sort by depth; every
// float has one, so a depth that is not a number cannot upset the sort. A list
// already in order (a still meadow) costs one pass over the codes.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The float's bits as an unsigned number in the same order: negatives flipped
// whole, positives above them. Adding 0 first makes -0 into +0, so the two
// zeros stay equal as they are for floats.
inline uint32_t orderedDepthBits(float depth) {
  const uint32_t bits = std::bit_cast<uint32_t>(depth + 0.0f);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

template <class Item, class DepthOf>
void sortByDepth(std::vector<Item>& items, DepthOf depthOf) {
  std::vector<uint64_t> codes(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    codes[i] = static_cast<uint64_t>(orderedDepthBits(depthOf(items[i]))) << 32 | i;
  if (std::is_sorted(codes.begin(), codes.end())) return;
  std::sort(codes.begin(), codes.end());
  std::vector<Item> sorted;
  sorted.reserve(items.size());
  for (const uint64_t code : codes) sorted.push_back(std::move(items[static_cast<uint32_t>(code)]));
  items.swap(sorted);
}
