// One frame's drawing, as a list a painter turns into pixels.
//
// The screen records every draw here the moment it is asked for, with its
// placement worked out once: the box it covers in canvas pixels (from the
// origin, the image's handle and the scale), the cell's mip level for that
// scale, whether it is mirrored (a negative x scale), and its colour and
// alpha as the bytes every painter uses. Draws that cannot touch the canvas
// (off it, empty, not finite, a frame the image does not have) are dropped
// here and only counted.
//
// Painters: the GPU batch (sprite_batch.h) and the CPU canvas
// (cpu_canvas.h) in the game, a plain per-pixel painter in the tests. All
// follow one sampling rule: a pixel belongs to a box when its centre lies
// inside, and shows the texel under that centre. A new drawing primitive is
// one more DrawItem kind and one case in each painter.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/draw/mip_choice.h"
#include "platform/draw/picture_memo.h"
#include "platform/image.h"
#include "platform/screen.h"

namespace platform {

// An axis-aligned box in canvas pixels. A cell's box has x0 < x1 (a mirrored
// cell says so by its flag); y1 < y0 draws a cell upside down.
struct DrawBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct DrawItem {
  enum Kind : uint8_t { kRect, kCell };
  Kind kind = kRect;
  bool mirrored = false;                            // cells: drawn mirrored left to right
  std::array<uint8_t, 4> rgba{255, 255, 255, 255};  // tint (cells) or fill (rects), and alpha
  DrawBox box;
  const Image* image = nullptr;  // cells; valid while the image lives
  int frame = 0;                 // cells: which cell of the image
  int level = 0;                 // cells: which mip level of that cell

  bool tinted() const { return rgba[0] != 255 || rgba[1] != 255 || rgba[2] != 255; }
  bool opaque() const { return rgba[3] == 255; }
};

// A colour channel as a byte: 0..255, clamped.
inline uint8_t channelByte(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }
// An alpha of 0..1 as a byte, rounded.
uint8_t alphaByte(float alpha);

class DrawList {
 public:
  DrawList(int width, int height) : width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // A new canvas size; forgets the frame.
  void setCanvas(int width, int height);

  // Starts a frame whose canvas is `colour` wherever nothing is drawn.
  void clear(const Rgb& colour);
  // Starts a frame with no clear: a painter shows black where nothing is drawn.
  void forget();

  // A filled box at (x, y) + origin of (w * scaleX, h * scaleY).
  void addRect(const DrawState& state, float x, float y, float w, float h);
  // Cell `frame` of `image`, its handle on (x, y) + origin, scaled about the handle.
  void addImage(const DrawState& state, const Image& image, float x, float y, int frame);
  // An item placed elsewhere (read back from a recording), kept as it is.
  void append(const DrawItem& item) { items_.push_back(item); }

  std::span<const DrawItem> items() const { return items_; }
  bool cleared() const { return cleared_; }
  const Rgb& clearColour() const { return clearColour_; }
  // Draws dropped since the frame began.
  int dropped() const { return dropped_; }

 private:
  bool onCanvas(const DrawBox& box) const;

  int width_;
  int height_;
  std::vector<DrawItem> items_;
  bool cleared_ = false;
  Rgb clearColour_{0, 0, 0};
  int dropped_ = 0;
  PictureMemo<std::vector<MipChoice>> mips_;  // by frame
};

}  // namespace platform
