// The GPU batch: a draw list as one list of textured quads over one atlas page.
//
// Every image cell and every filled rectangle becomes a quad of four vertices
// and six indices: positions in canvas pixels, texture coordinates into the
// atlas page, and the drawing colour and alpha in the vertex colour (a
// rectangle samples the page's white texel, so its colour is the vertex
// colour alone). A renderer then draws the whole frame in one call.
//
// Nothing is rotated, so every quad is an axis-aligned box. Boxes that reach
// far past the canvas are cut back to a guard band around it, texture
// coordinates and all, so that an object right in front of the camera cannot
// hand the rasteriser coordinates in the billions.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/draw/atlas.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/picture_memo.h"
#include "platform/image.h"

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

  explicit SpriteBatch(Atlas& atlas) : atlas_(atlas) {}

  // The quads of every item of `list` (its clear is the painter's to make),
  // with texture coordinates for the atlas page as it is afterwards: the
  // list's pictures are packed into it on first sight.
  void build(const DrawList& list);
  // Forgets the quads and lets go of the room kept for them.
  void release();
  // On (the default): a cell's quad covers only the part of it that is not
  // clear, which paints the same picture with less fill.
  void setTrimClearTexels(bool on);

  std::span<const BatchVertex> vertices() const { return {vertices_.data(), quads_ * 4}; }
  std::span<const uint32_t> indices() const { return {indices_.data(), quads_ * 6}; }
  int quadCount() const { return static_cast<int>(quads_); }
  // Items of the last build that left no quad: wholly clear where they fall on the canvas.
  int droppedCount() const { return dropped_; }

 private:
  struct Box {
    float x0, y0, x1, y1;                  // canvas pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texels
  };
  // What a draw of one cell at one level needs, drawn upright or mirrored,
  // worked out once per picture from the atlas's piece: the part of the piece
  // that is drawn (all of it, or all but its clear edges), in the piece's own
  // texels and on the page.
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
  using PictureFacts = std::vector<std::vector<LevelFacts>>;  // [frame][level]

  void addCell(const DrawItem& item);
  void addRect(const DrawItem& item);
  void appendBox(Box box, const std::array<uint8_t, 4>& rgba, bool inside);
  bool trimToTexels(Box& box, const PieceFacts& piece, bool inside) const;
  bool onCanvas(const Box& box) const;
  bool wellInside(const Box& box) const;
  PictureFacts factsOf(const Image& image);
  void makeRoomForQuad();

  Atlas& atlas_;
  float canvasWidth_ = 0;
  float canvasHeight_ = 0;
  PictureMemo<PictureFacts> pictures_;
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
