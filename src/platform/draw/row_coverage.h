// Which pixels of each canvas row are already final. Drawing front to back,
// a pixel is written only where no nearer draw has covered it yet; each row
// keeps its covered spans as one bit a pixel, so finding the gaps inside a
// span is a scan of a few words, and a row (or a whole band of rows) that is
// full is skipped at once.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::cpu {

class RowCoverage {
 public:
  void reset(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool full(int y) const { return uncovered_[y] == 0; }
  int uncoveredIn(int y) const { return uncovered_[y]; }

  // Calls fill(x0, x1) for every still uncovered span within [begin, end) of
  // row y, left to right, then marks all of [begin, end) covered. The span
  // is clipped to the row. Gives the number of pixels newly covered.
  template <class Fill>
  int cover(int y, int begin, int end, Fill&& fill) {
    if (begin < 0) begin = 0;
    if (end > width_) end = width_;
    if (begin >= end || full(y)) return 0;
    const uint64_t* bits = rowBits(y);
    for (int x = nextClear(bits, begin, end); x < end;) {
      const int gapEnd = nextSet(bits, x, end);
      fill(x, gapEnd);
      x = gapEnd < end ? nextClear(bits, gapEnd, end) : end;
    }
    return mark(y, begin, end);
  }

 private:
  uint64_t* rowBits(int y) { return &bits_[static_cast<std::size_t>(y) * words_]; }
  const uint64_t* rowBits(int y) const { return &bits_[static_cast<std::size_t>(y) * words_]; }
  // The first x in [from, end) whose bit is clear (or set), else end.
  static int nextClear(const uint64_t* bits, int from, int end);
  static int nextSet(const uint64_t* bits, int from, int end);
  int mark(int y, int begin, int end);

  int width_ = 0;
  int height_ = 0;
  int words_ = 0;  // per row
  std::vector<uint64_t> bits_;
  std::vector<int> uncovered_;  // pixels per row not yet covered
};

}  // namespace platform::cpu
