// The CPU canvas: a draw list painted by the CPU alone into a canvas of
// packed RGBA texels.
//
// The list's items come back to front, as the world sorts them; paint()
// paints them FRONT to back. The pictures are
// hard-edged (every texel fully clear or fully opaque), so the first opaque
// texel to land on a canvas pixel is final: each row remembers which pixels
// are covered, everything behind them is skipped, and every canvas pixel is
// written once a frame however much the meadow overlaps. The clear colour
// fills what is left at the end. A frame holding anything translucent (an
// alpha below 1, a picture with soft-edged texels) is painted back to front
// with blending instead, as the title's fade is.
//
// Placement comes from the list; sampling is the list's rule, as the GPU
// follows it: a pixel belongs to a box when its centre lies inside, and
// shows the nearest texel under that centre.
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
#include <vector>

#include "platform/draw/band_worker.h"
#include "platform/draw/cell_runs.h"
#include "platform/draw/draw_list.h"
#include "platform/draw/picture_memo.h"
#include "platform/draw/row_coverage.h"
#include "platform/draw/texel_walk.h"
#include "platform/image.h"

namespace platform::cpu {

class CpuCanvas {
 public:
  static constexpr int kBandRows = 16;

  struct FrameStats {
    int draws = 0;         // items painted: at least one pixel centre inside
    int dropped = 0;       // items with no pixel centre inside
    bool blended = false;  // painted back to front with blending
  };

  // `threads` 2 uses a helper thread where the build has threads; 1 never does.
  CpuCanvas(int width, int height, int threads = 2);

  int width() const { return width_; }
  int height() const { return height_; }
  void resize(int width, int height);

  // Paints `list` (of this canvas's size) into the canvas.
  void paint(const DrawList& list);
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
  void addRect(const DrawItem& item);
  void addCell(const DrawItem& item);
  void render();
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
  BandWorker worker_;
};

}  // namespace platform::cpu
