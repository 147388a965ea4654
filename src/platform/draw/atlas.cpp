/*
 * Packs picture cells onto a single page in shelves and remembers their rectangles by image id.
 * regionsFor places every frame and mip level of an image on the first request, each as an upright
 * and a mirrored copy with its opaque bounds, and returns the stored pieces afterwards. place puts
 * a padded piece at the end of the current shelf, opens a new shelf below it, or grows the page
 * and tries again; version_ counts placements. The constructor places a 1x1 white piece before
 * anything else.
 */
#include "platform/draw/atlas.h"

#include <algorithm>

namespace platform {
namespace {

// Column x moves to width - 1 - x: in a 4-wide cell column 0 becomes column 3.
Pixels mirrored(const Pixels& cell) {
  Pixels out(cell.width, cell.height);
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x)
      std::copy_n(cell.at(x, y), 4, out.at(cell.width - 1 - x, y));
  return out;
}

AtlasRect opaqueBounds(const Pixels& cell) {
  constexpr int kAlpha = 3;
  int left = cell.width, top = cell.height, right = 0, bottom = 0;
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x) {
      if (cell.at(x, y)[kAlpha] == 0) continue;
      left = std::min(left, x), right = std::max(right, x + 1);
      top = std::min(top, y), bottom = std::max(bottom, y + 1);
    }
  // left starts at the width and right at 0, so right <= left only when every texel had zero
  // alpha.
  if (right <= left) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace

Atlas::Atlas() : page_(kInitialSide, kInitialSide) {
  Pixels white(1, 1);
  std::fill(white.rgba.begin(), white.rgba.end(), uint8_t{255});
  white_ = place(white);
}

const std::vector<std::vector<AtlasPiece>>& Atlas::regionsFor(const Image& image) {
  auto found = images_.find(image.id());
  if (found != images_.end()) return found->second;
  std::vector<std::vector<AtlasPiece>> regions(image.frameCount());
  for (int frame = 0; frame < image.frameCount(); ++frame) {
    for (int level = 0; level < image.levelCount(frame); ++level) {
      const Pixels& cell = image.cell(frame, level);
      const AtlasRect upright = place(cell);
      // The upright copy is placed before the mirrored one, once per level.
      regions[frame].push_back({upright, place(mirrored(cell)), opaqueBounds(cell)});
    }
  }
  return images_.emplace(image.id(), std::move(regions)).first->second;
}

AtlasRect Atlas::place(const Pixels& piece) {
  // The padding surrounds every side; the returned rect excludes it.
  const int outerW = piece.width + 2 * kPadding;
  const int outerH = piece.height + 2 * kPadding;
  for (;;) {
    // The current shelf is tried first, then a new shelf under its tallest piece; otherwise the
    // page grows and the loop retries, since one growth may not be enough.
    const bool fitsShelf = shelfX_ + outerW <= page_.width && shelfY_ + outerH <= page_.height;
    const int nextShelfY = shelfY_ + shelfHeight_;
    const bool fitsNewShelf = outerW <= page_.width && nextShelfY + outerH <= page_.height;
    if (fitsShelf) break;
    if (fitsNewShelf) {
      shelfX_ = 0;
      shelfY_ = nextShelfY;
      shelfHeight_ = 0;
      break;
    }
    grow(outerW);
  }
  AtlasRect rect{shelfX_ + kPadding, shelfY_ + kPadding, piece.width, piece.height};
  for (int y = 0; y < piece.height; ++y)
    std::copy_n(piece.at(0, y), static_cast<size_t>(piece.width) * 4, page_.at(rect.x, rect.y + y));
  shelfX_ += outerW;
  // The shelf's height follows its tallest piece so the next shelf starts below all of them.
  shelfHeight_ = std::max(shelfHeight_, outerH);
  ++version_;
  return rect;
}

// Doubles the narrower side, so the page stays near square (GPUs limit each
// side, not the area), and at least as wide as the widest piece.
void Atlas::grow(int minWidth) {
  int width = page_.width, height = page_.height;
  // A page narrower than the piece doubles its width until it fits: 256 wide with a 300-wide piece
  // becomes 512.
  if (width < minWidth) {
    while (width < minWidth) width *= 2;
  } else if (width <= height) {
    width *= 2;
  } else {
    height *= 2;
  }
  Pixels grown(width, height);
  // Old rows are copied to the same coordinates, so rectangles already handed out still hold.
  for (int y = 0; y < page_.height; ++y)
    std::copy_n(page_.at(0, y), static_cast<size_t>(page_.width) * 4, grown.at(0, y));
  page_ = std::move(grown);
}

}  // namespace platform
