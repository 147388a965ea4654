// A frame drawn by the CPU alone into a canvas of packed RGBA texels.
//
// The frame's draws come in back to front, as the world sorts them, and are
// only recorded; render() then paints them FRONT to back. The pictures are
// hard-edged (every texel fully clear or fully opaque), so the first opaque
// texel to land on a canvas pixel is final: each row remembers which pixels
// are covered, everything behind them is skipped, and every canvas pixel is
// written once a frame however much the meadow overlaps. The clear colour
// fills what is left at the end. A frame holding anything translucent (an
// alpha below 1, a picture with soft-edged texels) is painted back to front
// with blending instead, as the title's fade is.
//
// Placement and sampling are the GPU batch's: the same box from the handle
// and scale, the same mip level, the mirrored copy of a cell for a negative
// x scale, a pixel belonging to a box when its centre lies inside, and the
// nearest texel under that centre.
//
// The rows are dealt out in bands of kBandRows, alternately to the calling
// thread and a helper thread when there is one: both halves then hold sky
// and meadow alike and take about as long.
//
// Plain C++ with no window system: the finished canvas is handed to
// whatever shows it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/cpu/band_worker.h"
#include "platform/cpu/cell_runs.h"
#include "platform/cpu/row_coverage.h"
#include "platform/cpu/texel_walk.h"
#include "platform/image.h"
#include "platform/mip_choice.h"
#include "platform/picture_memo.h"
#include "platform/screen.h"

namespace platform::cpu {

class CpuCanvas {
 public:
  static constexpr int kBandRows = 16;

  struct FrameStats {
    int draws = 0;         // recorded and at least partly on the canvas
    int dropped = 0;       // off the canvas, empty or not finite
    bool blended = false;  // painted back to front with blending
  };

  // `threads` 2 uses a helper thread where the build has threads; 1 never does.
  CpuCanvas(int width, int height, int threads = 2);

  int width() const { return width_; }
  int height() const { return height_; }
  void resize(int width, int height);

  // Forgets the frame's draws; the canvas will be `colour` wherever nothing is drawn.
  void clear(const Rgb& colour);
  // Forgets the draws and any clear: an uncleared frame shows black.
  void forget();
  // A filled box at (x, y) + origin of (w * scaleX, h * scaleY).
  void addRect(const DrawState& state, float x, float y, float w, float h);
  // Cell `frame` of `image`, its handle on (x, y) + origin, scaled about the handle.
  void addImage(const DrawState& state, const Image& image, float x, float y, int frame);

  // Paints the recorded frame; the draws stay recorded until clear() or forget().
  void render();
  // Row after row, `width` texels a row, each texel the bytes R, G, B, A.
  const uint32_t* pixels() const { return canvas_.data(); }
  void copyTo(Pixels& out) const;
  const FrameStats& stats() const { return stats_; }
  int threads() const { return worker_.shares(); }

 private:
  struct CellPair {
    CellRuns upright, mirrored;
  };
  struct FrameCells {
    MipChoice mip;
    std::vector<CellPair> levels;
  };
  using ImageCells = std::vector<FrameCells>;  // by frame

  struct Draw {
    const CellRuns* cell = nullptr;  // none for a filled box
    PixelSpan across, down;          // the pixels it covers
    TexelWalk walk;                  // texel column per pixel
    float top = 0, bottom = 0;       // edges that map to the cell's top and bottom
    uint32_t colour = 0;             // tint, or the box's colour; alpha byte = draw alpha
    bool tinted = false;
    bool opaque = true;  // fully opaque wherever it is not fully clear
  };

  static ImageCells cellsOf(const Image& image);
  void matchTint(const DrawState& state);
  void paintFrontToBack(int share, int shares);
  void drawRowFront(const Draw& d, int y, int& covered);
  static void copyTexels(const Draw& d, const uint32_t* texels, uint32_t* row, int from, int to);
  void paintBackToFront();
  void blendRow(const Draw& d, int y);

  int width_;
  int height_;
  std::vector<uint32_t> canvas_;
  RowCoverage coverage_;
  std::vector<Draw> draws_;
  uint32_t background_ = 0;
  FrameStats stats_;
  PictureMemo<ImageCells> images_;
  // The last image draw's colour and alpha, and what they make of a draw.
  Rgb tintOf_;
  float alphaOf_ = 1.0f;
  uint32_t tintColour_ = 0xffffffffu;
  uint8_t tintAlpha_ = 255;
  bool tinted_ = false;
  BandWorker worker_;
};

}  // namespace platform::cpu
