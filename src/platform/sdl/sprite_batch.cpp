#include "platform/sdl/sprite_batch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

constexpr float kTexelCentre = 0.5f;

uint8_t channel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Alpha as a byte, rounded. Nearly every draw is opaque: that one needs no rounding.
uint8_t alphaByte(float alpha) {
  if (alpha == 1.0f) return 255;
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// Cuts [a0, a1] (either order) back to [lo, hi], moving the texture coordinate
// of a cut end in proportion. The span is never empty here (see onCanvas).
inline void clipSpan(float& a0, float& a1, float& t0, float& t1, float lo, float hi) {
  const float c0 = std::clamp(a0, lo, hi), c1 = std::clamp(a1, lo, hi);
  if (c0 == a0 && c1 == a1) return;
  const float span = a1 - a0, tSpan = t1 - t0;
  float n0 = t0 + tSpan * ((c0 - a0) / span);
  float n1 = t0 + tSpan * ((c1 - a0) / span);
  // What is left may lie inside a single texel, which then fills the whole
  // box: say so with that texel's full span, a range a renderer that works in
  // whole texels cannot round down to nothing.
  const float texel = std::floor(std::min(n0, n1));
  if (std::max(n0, n1) <= texel + 1.0f) {
    n0 = n0 <= n1 ? texel : texel + 1.0f;
    n1 = n0 == texel ? texel + 1.0f : texel;
  }
  a0 = c0, a1 = c1, t0 = n0, t1 = n1;
}

int levelSize(const Image& image, int frame, int level) {
  const Pixels& cell = image.cell(frame, level);
  return std::max(cell.width, cell.height);
}

}  // namespace

SpriteBatch::SpriteBatch(Atlas& atlas, int canvasWidth, int canvasHeight)
    : atlas_(atlas),
      canvasWidth_(static_cast<float>(canvasWidth)),
      canvasHeight_(static_cast<float>(canvasHeight)),
      pageWidth_(static_cast<float>(atlas.page().width)),
      pageHeight_(static_cast<float>(atlas.page().height)),
      perPageWidth_(1.0f / pageWidth_),
      perPageHeight_(1.0f / pageHeight_) {}

void SpriteBatch::clear() {
  quads_ = 0;
  dropped_ = 0;
}

void SpriteBatch::release() {
  clear();
  std::vector<BatchVertex>().swap(vertices_);
  std::vector<uint32_t>().swap(indices_);
}

int SpriteBatch::mipLevelFor(const Image& image, int frame, float scaleX, float scaleY) {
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

// The same choice as mipLevelFor, from the sizes of the atlas's pieces (a
// piece is its level's cell), which a draw has at hand already.
inline int SpriteBatch::mipLevelOf(const std::vector<AtlasPiece>& levels, float scaleX,
                                   float scaleY) {
  const float scale = std::max(std::fabs(scaleX), std::fabs(scaleY));
  if (!(scale < 1.0f)) return 0;
  auto sizeOf = [&](std::size_t level) {
    return static_cast<float>(std::max(levels[level].upright.w, levels[level].upright.h));
  };
  const float drawn = sizeOf(0) * scale;
  int best = 0;
  float bestMiss = std::fabs(sizeOf(0) - drawn);
  for (std::size_t level = 1; level < levels.size(); ++level) {
    const float miss = std::fabs(sizeOf(level) - drawn);
    if (!(miss < bestMiss)) break;
    best = static_cast<int>(level);
    bestMiss = miss;
  }
  return best;
}

const SpriteBatch::Regions& SpriteBatch::regionsFor(const Image& image) {
  RecentRegions& recent = recentRegions_[image.id() % kRecentRegions];
  if (recent.id != image.id()) recent = {image.id(), &atlas_.regionsFor(image)};
  return *recent.regions;  // the atlas never moves an image's pieces once made
}

void SpriteBatch::addImage(const DrawState& state, const Image& image, float x, float y,
                           int frame) {
  if (frame < 0 || frame >= image.frameCount()) {
    ++dropped_;
    return;
  }
  const float left = x + state.originX - image.handleX() * state.scaleX;
  const float top = y + state.originY - image.handleY() * state.scaleY;
  Box box{left, top, left + static_cast<float>(image.frameWidth()) * state.scaleX,
          top + static_cast<float>(image.frameHeight()) * state.scaleY};
  if (!onCanvas(box)) {
    ++dropped_;
    return;
  }
  const std::vector<AtlasPiece>& levels = regionsFor(image)[frame];
  const AtlasPiece& pieces = levels[mipLevelOf(levels, state.scaleX, state.scaleY)];
  const bool mirror = box.x1 < box.x0;
  if (mirror) std::swap(box.x0, box.x1);
  const AtlasRect& piece = mirror ? pieces.mirrored : pieces.upright;
  // Only the part of the cell that is not clear is drawn (most of a young
  // plant's cell is clear), which spares the rasteriser much of the fill.
  AtlasRect kept = trimClear_ ? pieces.opaque : AtlasRect{0, 0, piece.w, piece.h};
  if (mirror) kept.x = piece.w - kept.x - kept.w;
  if (!trimToTexels(box, piece, kept)) {
    ++dropped_;
    return;
  }
  box.u0 = static_cast<float>(piece.x + kept.x);
  box.v0 = static_cast<float>(piece.y + kept.y);
  box.u1 = static_cast<float>(piece.x + kept.x + kept.w);
  box.v1 = static_cast<float>(piece.y + kept.y + kept.h);
  appendBox(box, state);
}

// Narrows `box`, which shows the whole of `piece`, to the part that shows the
// texels `kept` (in the piece's own texels). False when nothing of it is left
// on the canvas.
inline bool SpriteBatch::trimToTexels(Box& box, const AtlasRect& piece,
                                      const AtlasRect& kept) const {
  if (kept.w <= 0 || kept.h <= 0) return false;
  if (kept.x == 0 && kept.y == 0 && kept.w == piece.w && kept.h == piece.h) return true;
  const float texelW = (box.x1 - box.x0) / static_cast<float>(piece.w);  // canvas pixels
  const float texelH = (box.y1 - box.y0) / static_cast<float>(piece.h);
  Box trimmed = box;
  trimmed.x0 = box.x0 + texelW * static_cast<float>(kept.x);
  trimmed.x1 = box.x0 + texelW * static_cast<float>(kept.x + kept.w);
  trimmed.y0 = box.y0 + texelH * static_cast<float>(kept.y);
  trimmed.y1 = box.y0 + texelH * static_cast<float>(kept.y + kept.h);
  if (!onCanvas(trimmed)) return false;
  box = trimmed;
  return true;
}

void SpriteBatch::addRect(const DrawState& state, float x, float y, float w, float h) {
  const float left = x + state.originX, top = y + state.originY;
  Box box{left, top, left + w * state.scaleX, top + h * state.scaleY};
  if (!onCanvas(box)) {
    ++dropped_;
    return;
  }
  const AtlasRect& white = atlas_.white();
  box.u0 = box.u1 = static_cast<float>(white.x) + kTexelCentre;
  box.v0 = box.v1 = static_cast<float>(white.y) + kTexelCentre;
  appendBox(box, state);
}

inline bool SpriteBatch::onCanvas(const Box& box) const {
  // A finite number times zero is zero; infinity or NaN times zero is NaN.
  // So the sum is zero exactly when all four corners are finite.
  if (!(box.x0 * 0.0f + box.y0 * 0.0f + box.x1 * 0.0f + box.y1 * 0.0f == 0.0f)) return false;
  if (box.x0 == box.x1 || box.y0 == box.y1) return false;  // covers no pixel
  const float minX = std::min(box.x0, box.x1), maxX = std::max(box.x0, box.x1);
  const float minY = std::min(box.y0, box.y1), maxY = std::max(box.y0, box.y1);
  return maxX > 0 && minX < canvasWidth_ && maxY > 0 && minY < canvasHeight_;
}

inline void SpriteBatch::appendBox(Box box, const DrawState& state) {
  matchPageSize();
  clipSpan(box.x0, box.x1, box.u0, box.u1, -kGuardBand, canvasWidth_ + kGuardBand);
  clipSpan(box.y0, box.y1, box.v0, box.v1, -kGuardBand, canvasHeight_ + kGuardBand);
  const uint8_t r = channel(state.color.r), g = channel(state.color.g), b = channel(state.color.b);
  const uint8_t a = alphaByte(state.alpha);
  const float su = perPageWidth_, sv = perPageHeight_;
  if (quads_ * 4 == vertices_.size()) makeRoomForQuad();
  BatchVertex* v = vertices_.data() + quads_ * 4;
  v[0] = {box.x0, box.y0, r, g, b, a, box.u0 * su, box.v0 * sv};
  v[1] = {box.x1, box.y0, r, g, b, a, box.u1 * su, box.v0 * sv};
  v[2] = {box.x1, box.y1, r, g, b, a, box.u1 * su, box.v1 * sv};
  v[3] = {box.x0, box.y1, r, g, b, a, box.u0 * su, box.v1 * sv};
  ++quads_;
}

// Doubles the room (a frame's quads number in the thousands) and writes the
// new quads' indices: two triangles, corners 0 1 2 and 0 2 3.
void SpriteBatch::makeRoomForQuad() {
  const std::size_t room = std::max<std::size_t>(2 * quads_, 64);
  vertices_.resize(room * 4);
  indices_.resize(room * 6);
  for (std::size_t quad = quads_; quad < room; ++quad) {
    const auto first = static_cast<uint32_t>(quad * 4);
    uint32_t* index = indices_.data() + quad * 6;
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) *index++ = first + corner;
  }
}

// Packing a new image may have grown the page since earlier quads were
// batched; their texture coordinates are rescaled to the new page size.
void SpriteBatch::matchPageSize() {
  const float width = static_cast<float>(atlas_.page().width);
  const float height = static_cast<float>(atlas_.page().height);
  if (width == pageWidth_ && height == pageHeight_) return;
  for (BatchVertex& v : std::span(vertices_.data(), quads_ * 4)) {
    v.u *= pageWidth_ / width;
    v.v *= pageHeight_ / height;
  }
  pageWidth_ = width;
  pageHeight_ = height;
  perPageWidth_ = 1.0f / width;
  perPageHeight_ = 1.0f / height;
}

}  // namespace platform
