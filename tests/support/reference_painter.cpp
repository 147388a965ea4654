/*
 * Paints a draw list into RGBA pixels. paintPlainly first fills every pixel with the list's clear
 * colour at full alpha, or with black when the list was not cleared. It then paints the items in
 * list order, so later items cover earlier ones. For each item, paintItem scans only the pixels
 * its box may reach and keeps those whose centre lies inside the box. It samples the cell's texel
 * there, or uses white for other kinds, tints it with the item's colour and blends it over the
 * pixel by its alpha.
 */
#include "support/reference_painter.h"

#include <algorithm>
#include <cmath>

namespace testsupport {
namespace {

using platform::DrawItem;
using platform::Pixels;

// a * b / 255, rounded.
int times(int a, int b) { return (a * b + 127) / 255; }

// The texel of `cell` under the centre of pixel (px, py), or none.
const uint8_t* texelUnder(const DrawItem& item, const Pixels& cell, int px, int py) {
  // The box's edges may come in either order, so the test takes their min and max, and it is
  // half-open: a centre exactly on the far edge lies outside.
  const platform::DrawBox& b = item.box;
  const double cx = px + 0.5, cy = py + 0.5;
  if (cx < std::min(b.x0, b.x1) || cx >= std::max(b.x0, b.x1) || cy < std::min(b.y0, b.y1) ||
      cy >= std::max(b.y0, b.y1))
    return nullptr;
  // Dividing by x1 - x0, not its absolute value, ties texel 0 to the x0 edge even when x0 is the
  // larger, so a reversed box samples the cell flipped. E.g. x0 10, x1 14, cell width 4: pixel 11
  // has centre 11.5, (1.5 / 4) * 4 = 1.5, so texel 1; mirrored it becomes 4 - 1 - 1 = 2.
  int tx = static_cast<int>(std::floor((cx - b.x0) / (b.x1 - b.x0) * cell.width));
  const int ty = static_cast<int>(std::floor((cy - b.y0) / (b.y1 - b.y0) * cell.height));
  // Clamping keeps a floor that lands one past the last texel, through rounding at the far edge,
  // inside the cell.
  tx = std::clamp(tx, 0, cell.width - 1);
  if (item.mirrored) tx = cell.width - 1 - tx;
  return cell.at(tx, std::clamp(ty, 0, cell.height - 1));
}

void blendOnto(uint8_t* pixel, const uint8_t colour[3], int alpha) {
  // Source-over for the colour only, rounded to nearest; the alpha byte keeps the 255 the fill
  // gave it.
  for (int i = 0; i < 3; ++i)
    pixel[i] = static_cast<uint8_t>((colour[i] * alpha + pixel[i] * (255 - alpha) + 127) / 255);
}

// Pixels from..to-1 along one axis that the edges e0 and e1 may reach.
void within(double e0, double e1, int limit, int& from, int& to) {
  // One pixel of slack on each side only widens the scan; the centre test still decides. E.g.
  // edges 10.2 and 14.7, with the picture wide enough, give from 9 and to 16, so pixels 9 to 15.
  from = static_cast<int>(std::clamp(std::floor(std::min(e0, e1)) - 1, 0.0, double(limit)));
  to = static_cast<int>(std::clamp(std::ceil(std::max(e0, e1)) + 1, 0.0, double(limit)));
}

void paintItem(const DrawItem& item, Pixels& out) {
  const uint8_t white[4] = {255, 255, 255, 255};
  int x0, x1, y0, y1;
  within(item.box.x0, item.box.x1, out.width, x0, x1);
  within(item.box.y0, item.box.y1, out.height, y0, y1);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      const uint8_t* texel = white;
      // Items other than cells are solid white tinted by their colour, kept by the same half-open
      // box test.
      if (item.kind == DrawItem::kCell) {
        texel = texelUnder(item, item.image->cell(item.frame, item.level), px, py);
      } else {
        const platform::DrawBox& b = item.box;
        const double cx = px + 0.5, cy = py + 0.5;
        if (cx < std::min(b.x0, b.x1) || cx >= std::max(b.x0, b.x1) || cy < std::min(b.y0, b.y1) ||
            cy >= std::max(b.y0, b.y1))
          texel = nullptr;
      }
      if (!texel) continue;
      // times(a, b) is a * b / 255 rounded: times(128, 128) = (16384 + 127) / 255 = 64, and
      // times(x, 255) = x.
      const uint8_t colour[3] = {static_cast<uint8_t>(times(texel[0], item.rgba[0])),
                                 static_cast<uint8_t>(times(texel[1], item.rgba[1])),
                                 static_cast<uint8_t>(times(texel[2], item.rgba[2]))};
      const int alpha = times(texel[3], item.rgba[3]);
      // A texel whose tinted alpha comes to 0 leaves the pixel as it was.
      if (alpha > 0) blendOnto(out.at(px, py), colour, alpha);
    }
}

}  // namespace

Pixels paintPlainly(const platform::DrawList& list) {
  Pixels out(list.width(), list.height());
  const platform::Rgb clear = list.cleared() ? list.clearColour() : platform::Rgb{0, 0, 0};
  for (int i = 0; i < list.width() * list.height(); ++i) {
    uint8_t* p = &out.rgba[static_cast<size_t>(i) * 4];
    p[0] = platform::channelByte(clear.r), p[1] = platform::channelByte(clear.g);
    p[2] = platform::channelByte(clear.b), p[3] = 255;
  }
  for (const DrawItem& item : list.items()) paintItem(item, out);
  return out;
}

}  // namespace testsupport
