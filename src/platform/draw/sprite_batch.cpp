#include "platform/draw/sprite_batch.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

constexpr float kTexelCentre = 0.5f;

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

void SpriteBatch::release() {
  quads_ = 0;
  dropped_ = 0;
  std::vector<BatchVertex>().swap(vertices_);
  std::vector<uint32_t>().swap(indices_);
  room_ = 0;
}

void SpriteBatch::setTrimClearTexels(bool on) {
  if (on == trimClear_) return;
  trimClear_ = on;
  pictures_.clear();  // their facts were for the other setting
}

void SpriteBatch::build(const DrawList& list) {
  quads_ = 0;
  dropped_ = 0;
  canvasWidth_ = static_cast<float>(list.width());
  canvasHeight_ = static_cast<float>(list.height());
  for (const DrawItem& item : list.items()) {
    if (item.kind == DrawItem::kCell) addCell(item);
    else addRect(item);
  }
  // Texture coordinates went in as texels: the page may have grown while
  // the list's pictures were packed, so they are scaled to it only now.
  const float perWidth = 1.0f / static_cast<float>(atlas_.page().width);
  const float perHeight = 1.0f / static_cast<float>(atlas_.page().height);
  for (BatchVertex& v : std::span(vertices_.data(), quads_ * 4)) {
    v.u *= perWidth;
    v.v *= perHeight;
  }
}

// Inlined into each caller: the box then stays in registers.
[[gnu::always_inline]] inline void SpriteBatch::appendBox(Box box,
                                                          const std::array<uint8_t, 4>& rgba,
                                                          bool inside) {
  if (!inside) {
    clipSpan(box.x0, box.x1, box.u0, box.u1, -kGuardBand, canvasWidth_ + kGuardBand);
    clipSpan(box.y0, box.y1, box.v0, box.v1, -kGuardBand, canvasHeight_ + kGuardBand);
  }
  const uint8_t r = rgba[0], g = rgba[1], b = rgba[2], a = rgba[3];
  if (quads_ == room_) makeRoomForQuad();
  BatchVertex* v = vertices_.data() + quads_ * 4;
  v[0] = {box.x0, box.y0, r, g, b, a, box.u0, box.v0};
  v[1] = {box.x1, box.y0, r, g, b, a, box.u1, box.v0};
  v[2] = {box.x1, box.y1, r, g, b, a, box.u1, box.v1};
  v[3] = {box.x0, box.y1, r, g, b, a, box.u0, box.v1};
  ++quads_;
}

SpriteBatch::PictureFacts SpriteBatch::factsOf(const Image& image) {
  const auto& regions = atlas_.regionsFor(image);  // packs the picture on first sight
  PictureFacts facts(regions.size());
  for (std::size_t frame = 0; frame < regions.size(); ++frame) {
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
      facts[frame].push_back(
          {factsOfPiece(pieces.upright, false), factsOfPiece(pieces.mirrored, true)});
    }
  }
  return facts;
}

void SpriteBatch::addCell(const DrawItem& item) {
  const PictureFacts& picture =
      pictures_.get(*item.image, [this](const Image& image) { return factsOf(image); });
  const LevelFacts& level = picture[item.frame][item.level];
  const PieceFacts& piece = item.mirrored ? level.mirrored : level.upright;
  Box box{item.box.x0, item.box.y0, item.box.x1, item.box.y1};
  const bool inside = wellInside(box);
  if (!trimToTexels(box, piece, inside)) {
    ++dropped_;
    return;
  }
  box.u0 = piece.u0, box.v0 = piece.v0, box.u1 = piece.u1, box.v1 = piece.v1;
  appendBox(box, item.rgba, inside);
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

void SpriteBatch::addRect(const DrawItem& item) {
  Box box{item.box.x0, item.box.y0, item.box.x1, item.box.y1};
  const AtlasRect& white = atlas_.white();
  box.u0 = box.u1 = static_cast<float>(white.x) + kTexelCentre;
  box.v0 = box.v1 = static_cast<float>(white.y) + kTexelCentre;
  appendBox(box, item.rgba, false);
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

}  // namespace platform
