// One picture cell at one mip level, ready for the CPU canvas: its texels
// packed four bytes a texel (R, G, B, A in memory, as the canvas keeps them),
// and for every texel row the runs of fully opaque texels in it. Drawing a
// row of the cell is then a walk over its opaque runs: the clear texels
// between them are never looked at.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace platform::cpu {

// A half-open run of texels [begin, end) within one row.
struct TexelRun {
  int32_t begin, end;
};

class CellRuns {
 public:
  CellRuns() = default;
  // `mirrored` stores the cell flipped left to right.
  CellRuns(const Pixels& cell, bool mirrored);

  int width() const { return width_; }
  int height() const { return height_; }
  const uint32_t* row(int y) const { return &texels_[static_cast<size_t>(y) * width_]; }
  const TexelRun* runsBegin(int y) const { return runs_.data() + rowStart_[y]; }
  const TexelRun* runsEnd(int y) const { return runs_.data() + rowStart_[y + 1]; }
  // True when every texel is fully clear or fully opaque: such a cell can be
  // drawn front to back with no blending at all.
  bool hardEdged() const { return hardEdged_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> texels_;
  std::vector<uint32_t> rowStart_;  // height + 1 offsets into runs_
  std::vector<TexelRun> runs_;
  bool hardEdged_ = true;
};

// Reads and writes a canvas texel as its four bytes R, G, B, A in memory order.
uint32_t packTexel(const uint8_t* rgba);
void unpackTexel(uint32_t texel, uint8_t* rgba);

}  // namespace platform::cpu
