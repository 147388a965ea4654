// Which mip level of a cell a draw samples, for the scale it is drawn at.
//
// The rule (nearestMipLevel): level 0 at full size or larger; below that the
// level whose size (its longer side) is nearest to the drawn size, ties going
// to the sharper level. Both drawing back ends follow it on every draw, so it
// is made cheap: the level the rule picks never rises as the scale grows, so
// each deeper level takes over below one scale. MipChoice finds those scales
// once per cell, from the rule itself (a search over the floats below 1), and
// a draw then costs a comparison or two and picks the rule's level exactly.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/image.h"

namespace platform {

// The rule, from the sizes of the cell's levels.
int nearestMipLevel(const Image& image, int frame, float scaleX, float scaleY);

class MipChoice {
 public:
  MipChoice() = default;  // level 0 at every scale
  MipChoice(const Image& image, int frame);

  int levelFor(float scaleX, float scaleY) const {
    const float scale = std::max(std::fabs(scaleX), std::fabs(scaleY));
    int level = 0;
    while (level < deeper_ && scale < below_[level]) ++level;
    return level;
  }

 private:
  static constexpr int kMostLevels = 32;  // a cell of 2^31 pixels a side has no more
  // Level l + 1 or a deeper one is drawn at scales below below_[l].
  std::array<float, kMostLevels - 1> below_{};
  int deeper_ = 0;  // levels past level 0
};

}  // namespace platform
