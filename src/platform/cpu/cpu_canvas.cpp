/*
 * Records a frame's boxes and image cells as Draw entries and paints them into a canvas of packed
 * texels. addRect and addImage work out each draw's pixel spans, colour and opacity and append it
 * to draws_; addImage gets an image's cell runs from images_, built by cellsOf, and reuses the
 * previous draw's tint through matchTint. render() paints front to back with row coverage, split
 * into bands across the worker's shares, when every draw is opaque, and otherwise blends back to
 * front on the calling thread. The expected order is clear() or forget(), then the adds, then
 * render(), then pixels() or copyTo().
 */
#include "platform/cpu/cpu_canvas.h"

#include <algorithm>
#include <cmath>

namespace platform::cpu {
namespace {

constexpr uint8_t kOpaque = 255;
constexpr int kAlpha = 3;

// Out-of-range channels saturate: 300 becomes 255 and -4 becomes 0.
uint8_t channel(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

uint32_t packColour(const Rgb& c, uint8_t alpha) {
  const uint8_t rgba[4] = {channel(c.r), channel(c.g), channel(c.b), alpha};
  return packTexel(rgba);
}

// The alpha as the batch puts it in a vertex colour.
uint8_t alphaByte(float alpha) {
  // Clamped to 0..1 first; 0.5 gives lround(127.5) = 128, and 0.999 gives lround(254.745) = 255,
  // which addRect and matchTint then treat as fully opaque.
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

// a * b / 255, rounded: how an 8-bit colour is multiplied by another.
int times(int a, int b) { return (a * b + 127) / 255; }

// Multiplies only R, G and B by the colour and keeps the texel's own alpha; 200 tinted by 128
// gives (25600 + 127) / 255 = 100.
uint32_t tint(uint32_t texel, uint32_t colour) {
  uint8_t t[4], c[4];
  unpackTexel(texel, t);
  unpackTexel(colour, c);
  for (int i = 0; i < 3; ++i) t[i] = static_cast<uint8_t>(times(t[i], c[i]));
  return packTexel(t);
}

// `source` (already tinted) over `dest` with alpha `a`; the canvas stays opaque.
uint32_t blend(uint32_t source, int a, uint32_t dest) {
  uint8_t s[4], d[4];
  unpackTexel(source, s);
  unpackTexel(dest, d);
  // With a = 255 the result is the source and with a = 0 it is the old pixel; the + 127 rounds the
  // division.
  for (int i = 0; i < 3; ++i)
    d[i] = static_cast<uint8_t>((s[i] * a + d[i] * (255 - a) + 127) / 255);
  // The source's alpha is discarded, whatever it was.
  d[kAlpha] = kOpaque;
  return packTexel(d);
}

// Channels above 255 also count as white, so such a colour skips tinting.
bool isWhite(const Rgb& c) { return c.r >= 255 && c.g >= 255 && c.b >= 255; }

}  // namespace

// A helper is asked for only when threads > 1; resize and forget leave a zeroed canvas, no draws
// and a black background.
CpuCanvas::CpuCanvas(int width, int height, int threads) : worker_(threads > 1) {
  resize(width, height);
  forget();
}

void CpuCanvas::resize(int width, int height) {
  width_ = width;
  height_ = height;
  // The size is multiplied as size_t so a large width times height does not overflow int.
  canvas_.assign(static_cast<size_t>(width) * height, 0);
}

void CpuCanvas::forget() {
  draws_.clear();
  stats_ = {};
  background_ = packColour({0, 0, 0}, kOpaque);
}

void CpuCanvas::clear(const Rgb& colour) {
  forget();
  // forget() runs first so the earlier draws and stats go, then the background takes the clear
  // colour.
  background_ = packColour(colour, kOpaque);
}

void CpuCanvas::addRect(const DrawState& state, float x, float y, float w, float h) {
  const float left = x + state.originX, top = y + state.originY;
  const float right = left + w * state.scaleX, bottom = top + h * state.scaleY;
  Draw d;
  d.across = pixelsBetween(left, right, width_);
  d.down = pixelsBetween(top, bottom, height_);
  // A box covering no pixel centre on either axis is counted as dropped and never recorded.
  if (d.across.empty() || d.down.empty()) {
    ++stats_.dropped;
    return;
  }
  d.colour = packColour(state.color, alphaByte(state.alpha));
  // Only an alpha that rounds to 255 keeps the frame on the front-to-back path.
  d.opaque = alphaByte(state.alpha) == kOpaque;
  draws_.push_back(d);
  ++stats_.draws;
}

namespace {

// Sure to miss the canvas: no pixel centre can lie between the edges (see
// pixelsBetween, which decides). Most draws that miss are caught here cheaply.
bool missesCanvas(float e0, float e1, int limit) {
  // Works whichever edge is larger, so mirrored boxes are caught too; with limit 640 it rejects
  // boxes whose edges are both at or below 0.5 or both above 639.5.
  return std::max(e0, e1) <= 0.5f || std::min(e0, e1) > static_cast<float>(limit) - 0.5f;
}

}  // namespace

void CpuCanvas::addImage(const DrawState& state, const Image& image, float x, float y, int frame) {
  // Checked before the cells are looked up, since they are indexed by frame below.
  if (frame < 0 || frame >= image.frameCount()) {
    ++stats_.dropped;
    return;
  }
  // The box as the batch computes it, in the same float steps.
  const float left = x + state.originX - image.handleX() * state.scaleX;
  const float top = y + state.originY - image.handleY() * state.scaleY;
  // Not const: a negative scaleX makes x1 smaller than x0, and they are swapped below.
  float x0 = left, x1 = left + static_cast<float>(image.frameWidth()) * state.scaleX;
  const float y1 = top + static_cast<float>(image.frameHeight()) * state.scaleY;
  // The cheap test runs before pixelsBetween, which still decides the exact spans.
  if (missesCanvas(x0, x1, width_) || missesCanvas(top, y1, height_)) {
    ++stats_.dropped;
    return;
  }
  const PixelSpan across = pixelsBetween(x0, x1, width_);
  const PixelSpan down = pixelsBetween(top, y1, height_);
  if (across.empty() || down.empty()) {
    ++stats_.dropped;
    return;
  }
  const FrameCells& cells = images_.get(image, cellsOf)[frame];
  // The mip level comes from both scales, as the batch chooses it.
  const CellPair& pair = cells.levels[cells.mip.levelFor(state.scaleX, state.scaleY)];
  // The edges are put in increasing order so the walk runs left to right over the mirrored copy of
  // the cell.
  const bool mirror = x1 < x0;
  if (mirror) std::swap(x0, x1);
  matchTint(state);
  const CellRuns* cell = mirror ? &pair.mirrored : &pair.upright;
  draws_.push_back(Draw{cell, across, down, TexelWalk(x0, x1, cell->width(), across.begin), top, y1,
                        tintColour_, tinted_, tintAlpha_ == kOpaque && cell->hardEdged()});
  ++stats_.draws;
}

// Nearly every draw has the colour and alpha of the one before.
inline void CpuCanvas::matchTint(const DrawState& state) {
  const Rgb& c = state.color;
  // Exact comparison with the last image draw; an unchanged colour and alpha keep the cached tint.
  if (c.r == tintOf_.r && c.g == tintOf_.g && c.b == tintOf_.b && state.alpha == alphaOf_) return;
  tintAlpha_ = alphaByte(state.alpha);
  tintColour_ = packColour(c, tintAlpha_);
  // A white colour leaves texels as they are, so copying skips the per-texel multiply.
  tinted_ = !isWhite(c);
  tintOf_ = c;
  alphaOf_ = state.alpha;
}

CpuCanvas::ImageCells CpuCanvas::cellsOf(const Image& image) {
  // One entry per frame, each mip level holding an upright and a mirrored CellRuns built from the
  // same cell.
  ImageCells cells(image.frameCount());
  for (int frame = 0; frame < image.frameCount(); ++frame) {
    FrameCells& f = cells[frame];
    f.mip = MipChoice(image, frame);
    for (int level = 0; level < image.levelCount(frame); ++level)
      f.levels.push_back(
          {CellRuns(image.cell(frame, level), false), CellRuns(image.cell(frame, level), true)});
  }
  return cells;
}

void CpuCanvas::render() {
  // An empty frame counts as all opaque and is simply filled with the background.
  const bool allOpaque =
      std::all_of(draws_.begin(), draws_.end(), [](const Draw& d) { return d.opaque; });
  stats_.blended = !allOpaque;
  if (!allOpaque) {
    paintBackToFront();
    return;
  }
  // Coverage is reset before the shares start; each share writes only the rows of its own bands.
  coverage_.reset(width_, height_);
  const int shares = worker_.shares();
  worker_.run([this, shares](int share) { paintFrontToBack(share, shares); });
}

// Paints this share's bands: every draw from the nearest back, then the clear colour in what is
// left.
void CpuCanvas::paintFrontToBack(int share, int shares) {
  // Counts this share's pixels: with height 40 and two shares, share 0 owns rows 0..15 and 32..39
  // (24 rows) and share 1 rows 16..31.
  int uncovered = 0;
  for (int band = share * kBandRows; band < height_; band += shares * kBandRows)
    uncovered += std::min(kBandRows, height_ - band) * width_;
  // Starts from the last recorded draw, which is frontmost, and stops once every pixel of this
  // share is covered.
  for (auto d = draws_.rbegin(); d != draws_.rend() && uncovered > 0; ++d) {
    // The first band of this share at or above the draw's top row.
    const int firstBand = d->down.begin / kBandRows;
    // Band index b belongs to share b % shares; with firstBand 5 and two shares, share 0 starts at
    // band 6 and share 1 at band 5.
    int band = firstBand + (share - firstBand % shares + shares) % shares;
    for (; band * kBandRows < d->down.end; band += shares) {
      const int y0 = std::max(band * kBandRows, d->down.begin);
      const int y1 = std::min((band + 1) * kBandRows, d->down.end);
      for (int y = y0; y < y1; ++y) {
        int covered = 0;
        drawRowFront(*d, y, covered);
        uncovered -= covered;
      }
    }
  }
  // Fills only the gaps no draw covered; skipped entirely once uncovered reaches zero.
  for (int band = share * kBandRows; band < height_ && uncovered > 0; band += shares * kBandRows)
    for (int y = band; y < std::min(band + kBandRows, height_); ++y) {
      uint32_t* row = &canvas_[static_cast<size_t>(y) * width_];
      coverage_.cover(y, 0, width_,
                      [&](int a, int b) { std::fill(row + a, row + b, background_); });
    }
}

void CpuCanvas::drawRowFront(const Draw& d, int y, int& covered) {
  if (coverage_.full(y)) return;
  uint32_t* row = &canvas_[static_cast<size_t>(y) * width_];
  if (!d.cell) {
    covered += coverage_.cover(y, d.across.begin, d.across.end,
                               [&](int a, int b) { std::fill(row + a, row + b, d.colour); });
    return;
  }
  const CellRuns& cell = *d.cell;
  // The cell row is chosen from where this canvas row falls between the draw's top and bottom.
  const int texelRow = texelAt(d.top, d.bottom, cell.height(), y);
  const uint32_t* texels = cell.row(texelRow);
  const int lastTexel = cell.width();
  for (const TexelRun* run = cell.runsBegin(texelRow); run != cell.runsEnd(texelRow); ++run) {
    // A run touching the cell's first or last column extends to the draw's span edge, so edge
    // pixels are not lost to rounding.
    const int a = run->begin == 0 ? d.across.begin
                                  : std::max(d.across.begin, d.walk.firstPixelOf(run->begin));
    const int b = run->end == lastTexel ? d.across.end
                                        : std::min(d.across.end, d.walk.firstPixelOf(run->end));
    // A run can map to no pixel when the picture is shrunk.
    if (a >= b) continue;
    covered +=
        coverage_.cover(y, a, b, [&](int from, int to) { copyTexels(d, texels, row, from, to); });
    if (coverage_.full(y)) return;
  }
}

// Pixels [from, to) of a canvas row from the texel row `texels`, as the draw's walk maps them.
void CpuCanvas::copyTexels(const Draw& d, const uint32_t* texels, uint32_t* row, int from, int to) {
  if (d.walk.magnifies()) {
    const int lastTexel = d.cell->width() - 1;
    for (int x = from; x < to;) {
      const int t = d.walk.texel(x);
      // next is at least x + 1 so the loop always advances, and the last texel runs out to `to`.
      const int next = t >= lastTexel ? to : std::clamp(d.walk.firstPixelOf(t + 1), x + 1, to);
      std::fill(row + x, row + next, d.tinted ? tint(texels[t], d.colour) : texels[t]);
      x = next;
    }
  } else if (d.tinted) {
    // Without magnification each pixel looks up its own texel.
    for (int x = from; x < to; ++x) row[x] = tint(texels[d.walk.texel(x)], d.colour);
  } else {
    for (int x = from; x < to; ++x) row[x] = texels[d.walk.texel(x)];
  }
}

void CpuCanvas::paintBackToFront() {
  // The blended path runs on the calling thread only: background first, then every draw in
  // recorded order, back to front.
  std::fill(canvas_.begin(), canvas_.end(), background_);
  for (const Draw& d : draws_)
    for (int y = d.down.begin; y < d.down.end; ++y) blendRow(d, y);
}

void CpuCanvas::blendRow(const Draw& d, int y) {
  uint32_t* row = &canvas_[static_cast<size_t>(y) * width_];
  uint8_t colour[4];
  unpackTexel(d.colour, colour);
  const int drawAlpha = colour[kAlpha];
  if (!d.cell) {
    for (int x = d.across.begin; x < d.across.end; ++x) row[x] = blend(d.colour, drawAlpha, row[x]);
    return;
  }
  const uint32_t* texels = d.cell->row(texelAt(d.top, d.bottom, d.cell->height(), y));
  for (int x = d.across.begin; x < d.across.end; ++x) {
    const uint32_t texel = texels[d.walk.texel(x)];
    uint8_t t[4];
    unpackTexel(texel, t);
    // Texel alpha times draw alpha: 255 with a draw alpha of 128 gives (32640 + 127) / 255 = 128;
    // clear texels are skipped.
    const int a = times(t[kAlpha], drawAlpha);
    if (a == 0) continue;
    row[x] = blend(d.tinted ? tint(texel, d.colour) : texel, a, row[x]);
  }
}

void CpuCanvas::copyTo(Pixels& out) const {
  // out is replaced by a fresh Pixels before each texel is unpacked into four bytes.
  out = Pixels(width_, height_);
  for (size_t i = 0; i < canvas_.size(); ++i) unpackTexel(canvas_[i], &out.rgba[i * 4]);
}

}  // namespace platform::cpu
