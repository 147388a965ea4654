/*
 * Copies a cell into packed texels, mirrored if asked, and scans each row once for runs of fully
 * opaque texels, noting whether any texel is partly clear. All rows' runs lie back to back in
 * runs_, and rowStart_ marks where each row's runs begin.
 */
#include "platform/draw/cell_runs.h"

#include <cstring>

namespace platform::cpu {
namespace {

constexpr int kAlpha = 3;
constexpr uint8_t kOpaque = 255;

}  // namespace

uint32_t packTexel(const uint8_t* rgba) {
  uint32_t texel;
  std::memcpy(&texel, rgba, sizeof texel);
  return texel;
}

void unpackTexel(uint32_t texel, uint8_t* rgba) { std::memcpy(rgba, &texel, sizeof texel); }

CellRuns::CellRuns(const Pixels& cell, bool mirrored) : width_(cell.width), height_(cell.height) {
  texels_.resize(static_cast<size_t>(width_) * height_);
  rowStart_.reserve(static_cast<size_t>(height_) + 1);
  for (int y = 0; y < height_; ++y) {
    rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
    uint32_t* out = &texels_[static_cast<size_t>(y) * width_];
    int runBegin = -1;
    for (int x = 0; x < width_; ++x) {
      // Mirroring reads source column width-1-x, so texels and runs are stored already flipped.
      // For a width of 4, x = 0 reads column 3.
      const uint8_t* texel = cell.at(mirrored ? width_ - 1 - x : x, y);
      out[x] = packTexel(texel);
      const uint8_t alpha = texel[kAlpha];
      if (alpha != 0 && alpha != kOpaque) hardEdged_ = false;
      if (alpha == kOpaque && runBegin < 0) runBegin = x;
      if (alpha != kOpaque && runBegin >= 0) {
        runs_.push_back({runBegin, x});
        runBegin = -1;
      }
    }
    // A run that reaches the row's end has no clear texel to close it, so it ends at width_.
    if (runBegin >= 0) runs_.push_back({runBegin, width_});
  }
  // The extra final offset gives the last row an end, so runsEnd(height - 1) is valid.
  rowStart_.push_back(static_cast<uint32_t>(runs_.size()));
}

}  // namespace platform::cpu
