#include "platform/draw/mip_choice.h"

#include <bit>
#include <cstdint>

namespace platform {
namespace {

int levelSize(const Image& image, int frame, int level) {
  const Pixels& cell = image.cell(frame, level);
  return std::max(cell.width, cell.height);
}

}  // namespace

int nearestMipLevel(const Image& image, int frame, float scaleX, float scaleY) {
  const float scale = std::max(std::fabs(scaleX), std::fabs(scaleY));
  if (!(scale < 1.0f)) return 0;
  const float drawn = static_cast<float>(levelSize(image, frame, 0)) * scale;
  int best = 0;
  float bestMiss = std::fabs(static_cast<float>(levelSize(image, frame, 0)) - drawn);
  // Each level is smaller than the one before, so the miss shrinks down to
  // the nearest level and only grows after it: the first level that does
  // no better ends the search.
  for (int level = 1; level < image.levelCount(frame); ++level) {
    const float miss = std::fabs(static_cast<float>(levelSize(image, frame, level)) - drawn);
    if (!(miss < bestMiss)) break;
    best = level;
    bestMiss = miss;
  }
  return best;
}

// Positive floats order as their bits do, so the scale where the rule stops
// reaching level l is found by halving a range of bit patterns: [0, 1), since
// from 1 up the rule always picks level 0.
MipChoice::MipChoice(const Image& image, int frame) {
  deeper_ = std::min(image.levelCount(frame), kMostLevels) - 1;
  for (int level = 1; level <= deeper_; ++level) {
    // The bits of a scale that still picks `level` or deeper, and of one that does not.
    uint32_t reaches = 0;
    uint32_t stops = std::bit_cast<uint32_t>(1.0f);
    if (nearestMipLevel(image, frame, 0.0f, 0.0f) < level) stops = 0;
    while (stops > 0 && stops - reaches > 1) {
      const uint32_t middle = reaches + (stops - reaches) / 2;
      const float scale = std::bit_cast<float>(middle);
      (nearestMipLevel(image, frame, scale, scale) < level ? stops : reaches) = middle;
    }
    below_[level - 1] = std::bit_cast<float>(stops);
  }
}

}  // namespace platform
