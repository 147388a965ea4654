#include "platform/draw/row_coverage.h"

#include <algorithm>
#include <bit>

namespace platform::cpu {
namespace {

constexpr int kWordBits = 64;

// The bits of one word that lie in [from, end), the word holding bit `from`.
uint64_t maskFrom(int from, int end) {
  const int word = from / kWordBits;
  const int lo = from - word * kWordBits;
  const int hi = std::min(end - word * kWordBits, kWordBits);
  const uint64_t upTo = hi == kWordBits ? ~uint64_t{0} : (uint64_t{1} << hi) - 1;
  return upTo & (~uint64_t{0} << lo);
}

// The first x in [from, end) whose bit, flipped by `flip`, is set; else end.
int nextWith(const uint64_t* bits, int from, int end, uint64_t flip) {
  while (from < end) {
    const int word = from / kWordBits;
    const uint64_t found = (bits[word] ^ flip) & maskFrom(from, end);
    if (found) return word * kWordBits + std::countr_zero(found);
    from = (word + 1) * kWordBits;
  }
  return end;
}

}  // namespace

void RowCoverage::reset(int width, int height) {
  width_ = width;
  height_ = height;
  words_ = (width + kWordBits - 1) / kWordBits;
  bits_.assign(static_cast<size_t>(words_) * height, 0);
  uncovered_.assign(height, width);
}

int RowCoverage::nextClear(const uint64_t* bits, int from, int end) {
  return nextWith(bits, from, end, ~uint64_t{0});
}

int RowCoverage::nextSet(const uint64_t* bits, int from, int end) {
  return nextWith(bits, from, end, 0);
}

int RowCoverage::mark(int y, int begin, int end) {
  uint64_t* bits = rowBits(y);
  int newlyCovered = 0;
  for (int x = begin; x < end;) {
    const int word = x / kWordBits;
    const uint64_t mask = maskFrom(x, end);
    newlyCovered += std::popcount(mask & ~bits[word]);
    bits[word] |= mask;
    x = (word + 1) * kWordBits;
  }
  uncovered_[y] -= newlyCovered;
  return newlyCovered;
}

}  // namespace platform::cpu
