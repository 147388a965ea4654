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
  if (lo <= a0 && a0 <= hi && lo <= a1 && a1 <= hi) return;  // nearly every span
  const float c0 = std::clamp(a0, lo, hi), c1 = std::clamp(a1, lo, hi);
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

}  // namespace

SpriteBatch::SpriteBatch(Atlas& atlas, int canvasWidth, int canvasHeight)
    : atlas_(atlas),
      canvasWidth_(static_cast<float>(canvasWidth)),
      canvasHeight_(static_cast<float>(canvasHeight)),
      pageWidth_(static_cast<float>(atlas.page().width)),
      pageHeight_(static_cast<float>(atlas.page().height)),
      perPageWidth_(1.0f / pageWidth_),
      perPageHeight_(1.0f / pageHeight_),
      pageVersion_(atlas.version()) {}

void SpriteBatch::clear() {
  quads_ = 0;
  dropped_ = 0;
}

void SpriteBatch::release() {
  clear();
  std::vector<BatchVertex>().swap(vertices_);
  std::vector<uint32_t>().swap(indices_);
  room_ = 0;
}

int SpriteBatch::mipLevelFor(const Image& image, int frame, float scaleX, float scaleY) {
  return nearestMipLevel(image, frame, scaleX, scaleY);
}

void SpriteBatch::setTrimClearTexels(bool on) {
  if (on == trimClear_) return;
  trimClear_ = on;
  pictures_.clear();  // their facts were for the other setting
}

// Nearly every draw has the colour and alpha of the one before.
inline void SpriteBatch::matchTint(const DrawState& state) {
  const Rgb& c = state.color;
  if (c.r == tintOf_.r && c.g == tintOf_.g && c.b == tintOf_.b && state.alpha == alphaOf_) return;
  tint_ = {channel(c.r), channel(c.g), channel(c.b), alphaByte(state.alpha)};
  tintOf_ = c;
  alphaOf_ = state.alpha;
}

// Inlined into each caller: the box then stays in registers.
[[gnu::always_inline]] inline void SpriteBatch::appendBox(Box box, const DrawState& state,
                                                          bool inside) {
  if (atlas_.version() != pageVersion_) matchPageSize();
  if (!inside) {
    clipSpan(box.x0, box.x1, box.u0, box.u1, -kGuardBand, canvasWidth_ + kGuardBand);
    clipSpan(box.y0, box.y1, box.v0, box.v1, -kGuardBand, canvasHeight_ + kGuardBand);
  }
  matchTint(state);
  const uint8_t r = tint_[0], g = tint_[1], b = tint_[2], a = tint_[3];
  const float su = perPageWidth_, sv = perPageHeight_;
  if (quads_ == room_) makeRoomForQuad();
  BatchVertex* v = vertices_.data() + quads_ * 4;
  v[0] = {box.x0, box.y0, r, g, b, a, box.u0 * su, box.v0 * sv};
  v[1] = {box.x1, box.y0, r, g, b, a, box.u1 * su, box.v0 * sv};
  v[2] = {box.x1, box.y1, r, g, b, a, box.u1 * su, box.v1 * sv};
  v[3] = {box.x0, box.y1, r, g, b, a, box.u0 * su, box.v1 * sv};
  ++quads_;
}

SpriteBatch::PictureFacts SpriteBatch::factsOf(const Image& image) {
  const auto& regions = atlas_.regionsFor(image);  // packs the picture on first sight
  PictureFacts facts(regions.size());
  for (std::size_t frame = 0; frame < regions.size(); ++frame) {
    facts[frame].mip = MipChoice(image, static_cast<int>(frame));
    for (const AtlasPiece& pieces : regions[frame]) {
      auto factsOfPiece = [&](const AtlasRect& piece, bool mirror) {
        // Only the part of the cell that is not clear is drawn (most of a
        // young plant's cell is clear), which spares the rasteriser much of the fill.
        AtlasRect kept = trimClear_ ? pieces.opaque : AtlasRect{0, 0, piece.w, piece.h};
        if (mirror) kept.x = piece.w - kept.x - kept.w;
        PieceFacts f;
        f.w = static_cast<float>(piece.w);
        f.h = static_cast<float>(piece.h);
        f.keptX0 = static_cast<float>(kept.x);
        f.keptX1 = static_cast<float>(kept.x + kept.w);
        f.keptY0 = static_cast<float>(kept.y);
        f.keptY1 = static_cast<float>(kept.y + kept.h);
        f.u0 = static_cast<float>(piece.x + kept.x);
        f.v0 = static_cast<float>(piece.y + kept.y);
        f.u1 = static_cast<float>(piece.x + kept.x + kept.w);
        f.v1 = static_cast<float>(piece.y + kept.y + kept.h);
        f.empty = kept.w <= 0 || kept.h <= 0;
        f.whole = kept.x == 0 && kept.y == 0 && kept.w == piece.w && kept.h == piece.h;
        return f;
      };
      facts[frame].levels.push_back(
          {factsOfPiece(pieces.upright, false), factsOfPiece(pieces.mirrored, true)});
    }
  }
  return facts;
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
  const CellFacts& cell =
      pictures_.get(image, [this](const Image& picture) { return factsOf(picture); })[frame];
  const LevelFacts& level = cell.levels[cell.mip.levelFor(state.scaleX, state.scaleY)];
  const bool mirror = box.x1 < box.x0;
  if (mirror) std::swap(box.x0, box.x1);
  const PieceFacts& piece = mirror ? level.mirrored : level.upright;
  const bool inside = wellInside(box);
  if (!trimToTexels(box, piece, inside)) {
    ++dropped_;
    return;
  }
  box.u0 = piece.u0, box.v0 = piece.v0, box.u1 = piece.u1, box.v1 = piece.v1;
  appendBox(box, state, inside);
}

// Narrows `box`, which shows the whole piece, to the part that shows the
// texels drawn. False when nothing of it is left on the canvas.
inline bool SpriteBatch::trimToTexels(Box& box, const PieceFacts& piece, bool inside) const {
  if (piece.empty) return false;
  if (piece.whole) return true;
  const float texelW = (box.x1 - box.x0) / piece.w;  // canvas pixels
  const float texelH = (box.y1 - box.y0) / piece.h;
  Box trimmed = box;
  trimmed.x0 = box.x0 + texelW * piece.keptX0;
  trimmed.x1 = box.x0 + texelW * piece.keptX1;
  trimmed.y0 = box.y0 + texelH * piece.keptY0;
  trimmed.y1 = box.y0 + texelH * piece.keptY1;
  // The trimmed box lies within the box, give or take a rounding far below a
  // pixel: in a box well inside the canvas only its emptiness is in doubt.
  const bool empty = trimmed.x0 == trimmed.x1 || trimmed.y0 == trimmed.y1;
  if (inside ? empty : !onCanvas(trimmed)) return false;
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
  appendBox(box, state, false);
}

// A pixel or more within the canvas on every side, for a box on the canvas:
// then so is any box cut from it (trimToTexels), and no guard band can cut it.
inline bool SpriteBatch::wellInside(const Box& box) const {
  const float minX = std::min(box.x0, box.x1), maxX = std::max(box.x0, box.x1);
  const float minY = std::min(box.y0, box.y1), maxY = std::max(box.y0, box.y1);
  return minX >= 1.0f && maxX <= canvasWidth_ - 1.0f && minY >= 1.0f &&
         maxY <= canvasHeight_ - 1.0f;
}

inline bool SpriteBatch::onCanvas(const Box& box) const {
  // Most boxes that miss, miss the canvas's side: that test first.
  const float minX = std::min(box.x0, box.x1), maxX = std::max(box.x0, box.x1);
  const float minY = std::min(box.y0, box.y1), maxY = std::max(box.y0, box.y1);
  if (!(maxX > 0 && minX < canvasWidth_ && maxY > 0 && minY < canvasHeight_)) return false;
  // A finite number times zero is zero; infinity or NaN times zero is NaN.
  // So the sum is zero exactly when all four corners are finite.
  if (!(box.x0 * 0.0f + box.y0 * 0.0f + box.x1 * 0.0f + box.y1 * 0.0f == 0.0f)) return false;
  return box.x0 != box.x1 && box.y0 != box.y1;  // an empty box covers no pixel
}

// Doubles the room (a frame's quads number in the thousands) and writes the
// new quads' indices: two triangles, corners 0 1 2 and 0 2 3.
void SpriteBatch::makeRoomForQuad() {
  room_ = std::max<std::size_t>(2 * quads_, 64);
  vertices_.resize(room_ * 4);
  indices_.resize(room_ * 6);
  for (std::size_t quad = quads_; quad < room_; ++quad) {
    const auto first = static_cast<uint32_t>(quad * 4);
    uint32_t* index = indices_.data() + quad * 6;
    for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) *index++ = first + corner;
  }
}

// Packing a new image may have grown the page since earlier quads were
// batched; their texture coordinates are rescaled to the new page size.
void SpriteBatch::matchPageSize() {
  pageVersion_ = atlas_.version();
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
