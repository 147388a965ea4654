// A frame's drawing as one list of textured quads over one atlas page.
//
// Every image cell and every filled rectangle becomes a quad of four vertices
// and six indices: positions in canvas pixels, texture coordinates into the
// atlas page, and the drawing colour and alpha in the vertex colour (a
// rectangle samples the page's white texel, so its colour is the vertex
// colour alone). A renderer then draws the whole frame in one call.
//
// Nothing is rotated, so every quad is an axis-aligned box. Boxes wholly off
// the canvas are dropped before anything else is done with them, and boxes
// that reach far past it are cut back to a guard band around it, texture
// coordinates and all, so that an object right in front of the camera cannot
// hand the rasteriser coordinates in the billions.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/image.h"
#include "platform/mip_choice.h"
#include "platform/picture_memo.h"
#include "platform/screen.h"
#include "platform/sdl/atlas.h"

namespace platform {

struct BatchVertex {
  float x, y;          // canvas pixels
  uint8_t r, g, b, a;  // tint and alpha
  float u, v;          // 0..1 across the atlas page
};

class SpriteBatch {
 public:
  // How far past the canvas a quad may reach before it is cut back, in pixels.
  static constexpr float kGuardBand = 256.0f;

  SpriteBatch(Atlas& atlas, int canvasWidth, int canvasHeight);

  // Cell `frame` of `image`, its handle on (x, y) + origin, scaled about the handle.
  void addImage(const DrawState& state, const Image& image, float x, float y, int frame);
  // A filled box at (x, y) + origin of (w * scaleX, h * scaleY).
  void addRect(const DrawState& state, float x, float y, float w, float h);
  void setCanvas(int width, int height) {
    canvasWidth_ = static_cast<float>(width);
    canvasHeight_ = static_cast<float>(height);
  }
  // Forgets every quad and the drop count.
  void clear();
  // The same, and lets go of the room kept for quads (while another back end draws).
  void release();
  // On (the default): a cell's quad covers only the part of it that is not
  // clear, which paints the same picture with less fill.
  void setTrimClearTexels(bool on);

  // Level 0 at full size or larger; below that the level whose size is nearest
  // to the drawn size (ties go to the sharper level).
  static int mipLevelFor(const Image& image, int frame, float scaleX, float scaleY);

  std::span<const BatchVertex> vertices() const { return {vertices_.data(), quads_ * 4}; }
  std::span<const uint32_t> indices() const { return {indices_.data(), quads_ * 6}; }
  int quadCount() const { return static_cast<int>(quads_); }
  // Quads dropped since the last clear(): off the canvas, empty, wholly clear or not finite.
  int droppedCount() const { return dropped_; }

 private:
  struct Box {
    float x0, y0, x1, y1;                  // canvas pixels; x1 < x0 when mirrored
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texels
  };
  // What a draw of one cell at one level needs, drawn upright or mirrored,
  // worked out once per picture from the atlas's piece: the part of the piece
  // that is drawn (all of it, or all but its clear edges), in the piece's own
  // texels and on the page, as the floats the quad is made of.
  struct PieceFacts {
    float w = 0, h = 0;                                    // the piece, texels
    float keptX0 = 0, keptX1 = 0, keptY0 = 0, keptY1 = 0;  // the drawn part within it
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;                  // the drawn part on the page
    bool whole = true;                                     // the drawn part is the piece
    bool empty = false;                                    // nothing is drawn
  };
  struct LevelFacts {
    PieceFacts upright, mirrored;
  };
  struct CellFacts {
    MipChoice mip;
    std::vector<LevelFacts> levels;
  };
  using PictureFacts = std::vector<CellFacts>;  // by frame

  // `inside`: the box lies a pixel or more within the canvas (see wellInside).
  void appendBox(Box box, const DrawState& state, bool inside);
  bool trimToTexels(Box& box, const PieceFacts& piece, bool inside) const;
  bool onCanvas(const Box& box) const;
  bool wellInside(const Box& box) const;
  void matchPageSize();
  PictureFacts factsOf(const Image& image);
  void makeRoomForQuad();
  void matchTint(const DrawState& state);

  Atlas& atlas_;
  float canvasWidth_;
  float canvasHeight_;
  float pageWidth_;  // the page size that the batched texture coordinates assume
  float pageHeight_;
  float perPageWidth_;  // 1 / pageWidth_, 1 / pageHeight_
  float perPageHeight_;
  uint64_t pageVersion_;  // the atlas's version when the page size was last matched
  PictureMemo<PictureFacts> pictures_;
  // The vertex colour bytes of the last draw's colour and alpha.
  Rgb tintOf_;
  float alphaOf_ = 1.0f;
  std::array<uint8_t, 4> tint_{255, 255, 255, 255};
  // Room for quads, kept from frame to frame; the first quads_ are this
  // frame's. The indices depend only on a quad's place in the batch, so
  // they are written once, when room is made.
  std::vector<BatchVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::size_t quads_ = 0;
  std::size_t room_ = 0;  // quads the vertices and indices have room for
  int dropped_ = 0;
  bool trimClear_ = true;
};

}  // namespace platform
