// Where a drawn box meets the canvas's pixels, and which texel each pixel
// shows: the rules a GPU follows for an axis-aligned textured quad with
// nearest sampling. A pixel belongs to the box when its centre (x + 0.5)
// lies within the box's edges, and it shows the texel under its centre,
// the box's edges mapping to the cell's edges.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::cpu {

// Pixels [begin, end) along one axis of a canvas `limit` pixels long.
struct PixelSpan {
  int begin = 0, end = 0;
  bool empty() const { return begin >= end; }
};

// std::ceil of a value that fits an int, as that int, without the long
// sequence a compiler must emit for ceil on processors it cannot assume
// have a rounding instruction.
inline int ceilWithin(double v) {
  const int whole = static_cast<int>(v);  // toward zero
  return v > whole ? whole + 1 : whole;
}

// The pixels whose centres lie between edges e0 and e1 when either may lie
// off the canvas, or be no finite number at all (then none). Kept out of
// line, so that the common case below is inlined where it is used.
[[gnu::noinline]] inline PixelSpan pixelsBetweenClamped(double e0, double e1, int limit) {
  if (!std::isfinite(e0) || !std::isfinite(e1)) return {};
  const double lo = std::clamp(std::min(e0, e1) - 0.5, -1.0, static_cast<double>(limit));
  const double hi = std::clamp(std::max(e0, e1) - 0.5, -1.0, static_cast<double>(limit));
  return {std::max(0, ceilWithin(lo)), std::min(limit, ceilWithin(hi))};
}

// The pixels whose centres lie between edges e0 and e1 (either order; the
// lower edge belongs to the box, the upper one does not).
inline PixelSpan pixelsBetween(double e0, double e1, int limit) {
  // Both edges within the canvas, give or take half a pixel (most draws; no
  // number at all fails this test): nothing to clamp.
  const double reach = limit + 0.5;
  if (e0 > -0.5 && e1 > -0.5 && e0 <= reach && e1 <= reach)
    return {ceilWithin(std::min(e0, e1) - 0.5), ceilWithin(std::max(e0, e1) - 0.5)};
  return pixelsBetweenClamped(e0, e1, limit);
}

// The texel row (or column) under the centre of pixel p, for a box whose edge
// e0 shows texel edge 0 and e1 texel edge `texels` (e1 < e0 turns it over).
inline int texelAt(double e0, double e1, int texels, int p) {
  const double t = std::floor((p + 0.5 - e0) * texels / (e1 - e0));
  return static_cast<int>(std::clamp(t, 0.0, static_cast<double>(texels - 1)));
}

// std::llround for the walk's values, which are never negative, without a
// call into the maths library: the whole part, and one more from a half up.
// Past 2^52 (or for no number at all) the library decides.
inline int64_t roundedWalkValue(double v) {
  constexpr double kFractionsGone = 4503599627370496.0;  // 2^52: every double beyond is whole
  if (!(v >= 0.0 && v < kFractionsGone)) return std::llround(v);
  const auto whole = static_cast<int64_t>(v);
  return v - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
}

// The same along a row, stepped pixel by pixel in 32.32 fixed point, so a
// run of texels can be turned into its run of pixels exactly: firstPixelOf
// and texel() never disagree about where one texel ends and the next begins.
class TexelWalk {
 public:
  static constexpr int kFraction = 32;
  static constexpr int64_t kFarAway = int64_t{1} << 28;  // pixels; far past any canvas

  TexelWalk() = default;
  // Edges e0 < e1 show `texels` texels; the walk starts at pixel `first`.
  TexelWalk(double e0, double e1, int texels, int first) : first_(first), texels_(texels) {
    const double perPixel = texels / (e1 - e0);
    const double scale = static_cast<double>(int64_t{1} << kFraction);
    start_ = roundedWalkValue(std::max(0.0, (first + 0.5 - e0) * perPixel) * scale);
    step_ = std::max<int64_t>(1, roundedWalkValue(perPixel * scale));
  }

  // True when each texel spans two pixels or more: then filling texel by
  // texel beats looking each pixel up.
  bool magnifies() const { return step_ < (int64_t{1} << (kFraction - 1)); }

  int texel(int x) const {
    return static_cast<int>(
        std::min<int64_t>((start_ + (x - first_) * step_) >> kFraction, texels_ - 1));
  }
  // The first pixel from `first` on that shows texel t or one after it.
  int firstPixelOf(int t) const {
    const int64_t target = static_cast<int64_t>(t) << kFraction;
    if (target <= start_) return first_;
    const int64_t steps = (target - start_ + step_ - 1) / step_;
    return first_ + static_cast<int>(std::min<int64_t>(steps, kFarAway));
  }

 private:
  int first_ = 0;
  int texels_ = 1;
  int64_t start_ = 0;  // texel position at pixel first_, 32.32
  int64_t step_ = 1;   // texels per pixel, 32.32
};

}  // namespace platform::cpu
