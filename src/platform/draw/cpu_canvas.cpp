/*
 * Turns a DrawList into Draw records (pixel spans, texel walk, colour, opacity), then paints them.
 * When every draw is opaque and hard-edged, bands of rows are split between threads and each row
 * is filled front to back through RowCoverage, and the background fills whatever is left.
 * Otherwise the calling thread clears the canvas and blends every draw back to front. Texels and
 * runs for each image are built once by cellsOf and kept in images_.
 */
#include "platform/draw/cpu_canvas.h"

#include <algorithm>
#include <cmath>

namespace platform::cpu {
namespace {

constexpr uint8_t kOpaque = 255;
constexpr int kAlpha = 3;

uint32_t packColour(const std::array<uint8_t, 4>& rgba) { return packTexel(rgba.data()); }

// a * b / 255, rounded: how an 8-bit colour is multiplied by another.
int times(int a, int b) { return (a * b + 127) / 255; }

// Only R, G and B are multiplied, and the texel's own alpha byte is kept. A white tint changes
// nothing, since times(x, 255) = (255x + 127) / 255 = x.
uint32_t tint(uint32_t texel, uint32_t colour) {
  uint8_t t[4], c[4];
  unpackTexel(texel, t);
  unpackTexel(colour, c);
  for (int i = 0; i < 3; ++i) t[i] = static_cast<uint8_t>(times(t[i], c[i]));
  return packTexel(t);
}

// `source` (already tinted) over `dest` with alpha `a`; the canvas stays opaque.
uint32_t blend(uint32_t source, int a, uint32_t dest) {
  // With a = 255 the source replaces the destination, and with a = 0 the destination stays. For s
  // = 255, d = 0, a = 128: (32640 + 127) / 255 = 128.
  uint8_t s[4], d[4];
  unpackTexel(source, s);
  unpackTexel(dest, d);
  for (int i = 0; i < 3; ++i)
    d[i] = static_cast<uint8_t>((s[i] * a + d[i] * (255 - a) + 127) / 255);
  d[kAlpha] = kOpaque;
  return packTexel(d);
}

}  // namespace

// The helper thread starts only when threads > 1; resize sizes the canvas and zeroes it.
CpuCanvas::CpuCanvas(int width, int height, int threads) : worker_(threads > 1) {
  resize(width, height);
}

void CpuCanvas::resize(int width, int height) {
  width_ = width;
  height_ = height;
  canvas_.assign(static_cast<size_t>(width) * height, 0);
}

void CpuCanvas::paint(const DrawList& list) {
  draws_.clear();
  // draws_ and stats_ are rebuilt on every paint, while images_ is kept across frames, so cell
  // runs are built only on an image's first draw.
  stats_ = {};
  background_ =
      list.cleared()
          ? packColour({channelByte(list.clearColour().r), channelByte(list.clearColour().g),
                        channelByte(list.clearColour().b), kOpaque})
          : packColour({0, 0, 0, kOpaque});
  for (const DrawItem& item : list.items()) {
    // draws_ keeps the list's back-to-front order; render() chooses which way to walk it.
    if (item.kind == DrawItem::kCell) addCell(item);
    else addRect(item);
  }
  render();
}

void CpuCanvas::addRect(const DrawItem& item) {
  Draw d;
  d.across = pixelsBetween(item.box.x0, item.box.x1, width_);
  d.down = pixelsBetween(item.box.y0, item.box.y1, height_);
  // A box with no pixel centre inside is counted here as dropped, apart from the list's own count.
  if (d.across.empty() || d.down.empty()) {
    ++stats_.dropped;
    return;
  }
  d.colour = packColour(item.rgba);
  d.opaque = item.opaque();
  draws_.push_back(d);
  ++stats_.draws;
}

void CpuCanvas::addCell(const DrawItem& item) {
  const DrawBox& box = item.box;
  const PixelSpan across = pixelsBetween(box.x0, box.x1, width_);
  const PixelSpan down = pixelsBetween(box.y0, box.y1, height_);
  if (across.empty() || down.empty()) {
    ++stats_.dropped;
    return;
  }
  // Fetches the image's cells, building them on first sight. item.frame and item.level index them
  // directly, so both must lie within the image's frame and level counts.
  const CellPair& pair = images_.get(*item.image, cellsOf)[item.frame].levels[item.level];
  const CellRuns* cell = item.mirrored ? &pair.mirrored : &pair.upright;
  draws_.push_back(Draw{cell, across, down, TexelWalk(box.x0, box.x1, cell->width(), across.begin),
                        box.y0, box.y1, packColour(item.rgba), item.tinted(),
                        item.opaque() && cell->hardEdged()});
  ++stats_.draws;
}

CpuCanvas::ImageCells CpuCanvas::cellsOf(const Image& image) {
  ImageCells cells(image.frameCount());
  for (int frame = 0; frame < image.frameCount(); ++frame) {
    FrameCells& f = cells[frame];
    for (int level = 0; level < image.levelCount(frame); ++level)
      f.levels.push_back(
          {CellRuns(image.cell(frame, level), false), CellRuns(image.cell(frame, level), true)});
  }
  return cells;
}

void CpuCanvas::render() {
  const bool allOpaque =
      std::all_of(draws_.begin(), draws_.end(), [](const Draw& d) { return d.opaque; });
  stats_.blended = !allOpaque;
  if (!allOpaque) {
    paintBackToFront();
    return;
  }
  // Coverage is reset before either share starts, and each share then touches only the rows of its
  // own bands.
  coverage_.reset(width_, height_);
  const int shares = worker_.shares();
  worker_.run([this, shares](int share) { paintFrontToBack(share, shares); });
}

// Paints this share's bands: every draw from the nearest back, then the clear colour in what is
// left.
void CpuCanvas::paintFrontToBack(int share, int shares) {
  int uncovered = 0;
  // Counts this share's pixels. Bands start at share × 16 and step by shares × 16, so with a
  // height of 40 and two shares, share 0 owns bands at rows 0 and 32 (16 + 8 rows) and share 1
  // owns row 16.
  for (int band = share * kBandRows; band < height_; band += shares * kBandRows)
    uncovered += std::min(kBandRows, height_ - band) * width_;
  // Walking in reverse takes the nearest draw first; the walk stops as soon as every pixel of the
  // share is covered.
  for (auto d = draws_.rbegin(); d != draws_.rend() && uncovered > 0; ++d) {
    // The first band of this share at or above the draw's top row.
    const int firstBand = d->down.begin / kBandRows;
    // Band b belongs to share b % shares; this step moves to the next band of this share. For
    // firstBand 5, two shares and share 0: 5 + (0 - 1 + 2) % 2 = 6.
    int band = firstBand + (share - firstBand % shares + shares) % shares;
    for (; band * kBandRows < d->down.end; band += shares) {
      // Clips the band to the draw's rows.
      const int y0 = std::max(band * kBandRows, d->down.begin);
      const int y1 = std::min((band + 1) * kBandRows, d->down.end);
      for (int y = y0; y < y1; ++y) {
        int covered = 0;
        drawRowFront(*d, y, covered);
        uncovered -= covered;
      }
    }
  }
  // Pixels still uncovered get the background, written only into the gaps the coverage reports;
  // once uncovered is zero this loop does nothing.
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
  // A filled box covers its whole span. cover() writes only into pixels not yet covered, and its
  // result is added to covered, which the caller takes off uncovered.
  if (!d.cell) {
    covered += coverage_.cover(y, d.across.begin, d.across.end,
                               [&](int a, int b) { std::fill(row + a, row + b, d.colour); });
    return;
  }
  const CellRuns& cell = *d.cell;
  const int texelRow = texelAt(d.top, d.bottom, cell.height(), y);
  const uint32_t* texels = cell.row(texelRow);
  const int lastTexel = cell.width();
  for (const TexelRun* run = cell.runsBegin(texelRow); run != cell.runsEnd(texelRow); ++run) {
    // A run starting at texel 0 or ending at the last texel stretches to the span's edge, so a box
    // clipped at the canvas edge leaves no gap. Inner run edges map through firstPixelOf.
    const int a = run->begin == 0 ? d.across.begin
                                  : std::max(d.across.begin, d.walk.firstPixelOf(run->begin));
    const int b = run->end == lastTexel ? d.across.end
                                        : std::min(d.across.end, d.walk.firstPixelOf(run->end));
    // A run narrower than one pixel at this scale may map to no pixel centre at all.
    if (a >= b) continue;
    covered +=
        coverage_.cover(y, a, b, [&](int from, int to) { copyTexels(d, texels, row, from, to); });
    if (coverage_.full(y)) return;
  }
}

// Pixels [from, to) of a canvas row from the texel row `texels`, as the draw's walk maps them.
void CpuCanvas::copyTexels(const Draw& d, const uint32_t* texels, uint32_t* row, int from, int to) {
  // When magnifying, each texel covers several pixels, so each stretch is filled with one value,
  // tinted once per texel rather than once per pixel.
  if (d.walk.magnifies()) {
    const int lastTexel = d.cell->width() - 1;
    for (int x = from; x < to;) {
      const int t = d.walk.texel(x);
      // The last texel runs on to `to`, and the clamp makes each step advance at least one pixel
      // without passing `to`.
      const int next = t >= lastTexel ? to : std::clamp(d.walk.firstPixelOf(t + 1), x + 1, to);
      std::fill(row + x, row + next, d.tinted ? tint(texels[t], d.colour) : texels[t]);
      x = next;
    }
  } else if (d.tinted) {
    for (int x = from; x < to; ++x) row[x] = tint(texels[d.walk.texel(x)], d.colour);
  } else {
    for (int x = from; x < to; ++x) row[x] = texels[d.walk.texel(x)];
  }
}

void CpuCanvas::paintBackToFront() {
  // Back to front on the calling thread alone: the background first, then every draw blended over
  // its whole span.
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
    // A filled box blends at the draw's alpha in every pixel.
    for (int x = d.across.begin; x < d.across.end; ++x) row[x] = blend(d.colour, drawAlpha, row[x]);
    return;
  }
  const uint32_t* texels = d.cell->row(texelAt(d.top, d.bottom, d.cell->height(), y));
  for (int x = d.across.begin; x < d.across.end; ++x) {
    const uint32_t texel = texels[d.walk.texel(x)];
    uint8_t t[4];
    unpackTexel(texel, t);
    // Texel alpha is scaled by the draw alpha: an opaque texel at draw alpha 128 blends at 128,
    // and a fully clear texel gives 0 and is skipped.
    const int a = times(t[kAlpha], drawAlpha);
    if (a == 0) continue;
    row[x] = blend(d.tinted ? tint(texel, d.colour) : texel, a, row[x]);
  }
}

void CpuCanvas::copyTo(Pixels& out) const {
  out = Pixels(width_, height_);
  // Each packed texel unpacks to four bytes at i × 4, the byte order Pixels holds.
  for (size_t i = 0; i < canvas_.size(); ++i) unpackTexel(canvas_[i], &out.rgba[i * 4]);
}

}  // namespace platform::cpu
