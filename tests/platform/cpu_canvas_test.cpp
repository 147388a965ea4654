// The CPU canvas on its own: the covered-span bookkeeping, and whole frames
// against the plain reference painter over the cases that
// stress the front-to-back fill: boxes cut by each canvas edge, mirrored,
// turned over, magnified and minified (mip levels), empty, off the canvas,
// one far larger than the canvas, and clear holes the draws behind must show
// through. Positions are chosen off the texel-edge ties a float renderer may
// round either way.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/draw/cpu_canvas.h"
#include "platform/draw/row_coverage.h"
#include "support/reference_painter.h"

using namespace platform;
using platform::cpu::CpuCanvas;
using platform::cpu::RowCoverage;

namespace {

using Spans = std::vector<std::pair<int, int>>;

Spans cover(RowCoverage& c, int y, int begin, int end) {
  Spans gaps;
  c.cover(y, begin, end, [&](int a, int b) { gaps.push_back({a, b}); });
  return gaps;
}

// The walk's own rounding must be the maths library's to the last bit: a
// pixel that lands on the other texel breaks the equivalence with the batch.
TEST(TexelWalk, RoundsAndCeilsAsTheMathsLibraryDoes) {
  const double halfUlpBelowHalf = std::nextafter(0.5, 0.0);
  for (const double v :
       {0.0, 0.5, halfUlpBelowHalf, 1.5, 2.5, std::nextafter(2.5, 0.0), 7.25, 4503599627370495.5,
        4503599627370496.0, 9007199254740993.0, 1e30, 12345678.5 * 4294967296.0})
    EXPECT_EQ(platform::cpu::roundedWalkValue(v), std::llround(v)) << v;
  for (const double v :
       {-1.0, -0.75, -0.0, 0.0, 0.25, 1.0, std::nextafter(1.0, 2.0), 767.5, 1024.0})
    EXPECT_EQ(platform::cpu::ceilWithin(v), static_cast<int>(std::ceil(v))) << v;
}

TEST(RowCoverage, GivesOnlyTheGapsAndClipsToTheRow) {
  RowCoverage c;
  c.reset(200, 2);
  EXPECT_EQ(cover(c, 0, 60, 70), (Spans{{60, 70}}));
  EXPECT_EQ(cover(c, 0, 120, 130), (Spans{{120, 130}}));
  // Across word boundaries, around two covered spans.
  EXPECT_EQ(cover(c, 0, 50, 140), (Spans{{50, 60}, {70, 120}, {130, 140}}));
  EXPECT_EQ(cover(c, 0, 55, 135), Spans{});
  // Clipped at both ends of the row; a span wholly off it gives nothing.
  EXPECT_EQ(cover(c, 0, -30, 10), (Spans{{0, 10}}));
  EXPECT_EQ(cover(c, 0, 190, 900), (Spans{{190, 200}}));
  EXPECT_EQ(cover(c, 0, 300, 400), Spans{});
  EXPECT_EQ(cover(c, 0, 20, 20), Spans{});
  EXPECT_EQ(c.uncoveredIn(0), 200 - 10 - 90 - 10);
  EXPECT_EQ(cover(c, 0, 0, 200), (Spans{{10, 50}, {140, 190}}));
  EXPECT_TRUE(c.full(0));
  EXPECT_EQ(cover(c, 0, 0, 200), Spans{});
  // The other row is untouched.
  EXPECT_EQ(c.uncoveredIn(1), 200);
  EXPECT_EQ(cover(c, 1, 63, 65), (Spans{{63, 65}}));
}

constexpr int kW = 160, kH = 120;

// Cells of 12 x 10 texels, each texel its own colour; a clear hole and a clear
// border column so that draws behind must show through.
std::shared_ptr<Image> testImage() {
  const int cw = 12, ch = 10, cells = 2;
  Pixels p(cw * cells, ch);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw * cells; ++x) {
      uint8_t* px = p.at(x, y);
      const int inCell = x % cw;
      const bool clear = inCell == cw - 1 || (inCell >= 4 && inCell < 7 && y >= 3 && y < 6);
      px[0] = static_cast<uint8_t>(20 + x * 9);
      px[1] = static_cast<uint8_t>(30 + y * 21);
      px[2] = static_cast<uint8_t>(x / cw * 120 + 7);
      px[3] = clear ? 0 : 255;
    }
  auto image = cutImage(p, cw, ch, 0, cells, kImageMipmapped);
  image->setHandle(6.0f, 10.0f);
  return image;
}

struct Sprite {
  float x, y, sx, sy;
  int frame;
};

DrawList listOf(const Image& image, const std::vector<Sprite>& sprites, Rgb clear) {
  DrawList list(kW, kH);
  DrawState state;
  list.clear(clear);
  for (const Sprite& s : sprites) {
    state.scaleX = s.sx, state.scaleY = s.sy;
    list.addImage(state, image, s.x, s.y, s.frame);
  }
  return list;
}

Pixels paintOnCanvas(CpuCanvas& canvas, const DrawList& list) {
  canvas.paint(list);
  Pixels out;
  canvas.copyTo(out);
  return out;
}

long differing(const Pixels& a, const Pixels& b) {
  long n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    n += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
  return n;
}

struct Case {
  const char* what;
  std::vector<Sprite> sprites;
  int drawn;  // draws left after culling
};

TEST(CpuCanvas, PaintsWhatAPlainPainterPaints) {
  const auto image = testImage();
  const Rgb clear{240, 60, 150};
  const std::vector<Case> cases = {
      {"inside", {{40.25f, 60.25f, 3, 3, 0}}, 1},
      {"cut by the left and top edges", {{4.3f, 13.7f, 2.5f, 2.5f, 1}}, 1},
      {"cut by the right and bottom edges", {{151.6f, 125.2f, 3.5f, 3.5f, 0}}, 1},
      {"mirrored", {{80.25f, 70.25f, -4, 4, 1}}, 1},
      {"mirrored, cut by the left edge", {{3.3f, 70.25f, -4, 4, 0}}, 1},
      {"turned over", {{60.25f, 30.25f, 3, -3, 0}}, 1},
      {"minified: mip levels",
       {{30.45f, 40.3f, 0.55f, 0.55f, 0}, {50.35f, 40.3f, -0.3f, 0.3f, 1}},
       2},
      {"far larger than the canvas", {{80.3f, 3000.3f, 300, 300, 1}}, 1},
      {"zero and empty", {{50, 50, 0, 2, 0}, {50, 50, 2, 0, 1}}, 0},
      {"off the canvas", {{-100, 50, 2, 2, 0}, {50, 400, 2, 2, 1}, {300, 50, -2, 2, 0}}, 0},
      {"holes show what is behind",
       {{80.25f, 90.25f, 6, 6, 0},
        {70.6f, 80.4f, 5, 5, 1},
        {78.2f, 70.3f, -4.5f, 4.5f, 0},
        {90.1f, 60.7f, 3, 3, 1},
        {82.3f, 52.2f, 2, 2, 0}},
       5},
  };
  for (int threads : {1, 2}) {
    CpuCanvas canvas(kW, kH, threads);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (threads == 2 ? ", two threads" : ", one thread"));
      const DrawList list = listOf(*image, c.sprites, clear);
      const Pixels plain = testsupport::paintPlainly(list);
      const Pixels drawn = paintOnCanvas(canvas, list);
      EXPECT_EQ(differing(plain, drawn), 0);
      EXPECT_EQ(canvas.stats().draws, c.drawn);
      EXPECT_EQ(list.dropped() + canvas.stats().dropped,
                static_cast<int>(c.sprites.size()) - c.drawn);
      EXPECT_FALSE(canvas.stats().blended);
    }
  }
}

TEST(CpuCanvas, BoxesAndTheClearColourShareTheCoverage) {
  CpuCanvas canvas(kW, kH);
  DrawList list(kW, kH);
  DrawState state;
  state.color = {10, 20, 30};
  list.clear({1, 2, 3});
  list.addRect(state, -5.5f, 10.2f, 50, 20);  // back: cut by the left edge
  state.color = {200, 100, 0};
  list.addRect(state, 20, 20, 1000, 5);  // front: runs off the right edge
  canvas.paint(list);
  const auto at = [&](int x, int y) {
    uint8_t px[4];
    cpu::unpackTexel(canvas.pixels()[y * kW + x], px);
    return Rgb{px[0], px[1], px[2]};
  };
  const auto same = [](Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  EXPECT_TRUE(same(at(0, 10), {10, 20, 30}));  // centre 10.5 lies below the edge at 10.2
  EXPECT_TRUE(same(at(0, 9), {1, 2, 3}));
  EXPECT_TRUE(same(at(43, 29), {10, 20, 30}));  // centre 43.5 < 44.5
  EXPECT_TRUE(same(at(44, 29), {1, 2, 3}));
  EXPECT_TRUE(same(at(30, 22), {200, 100, 0}));  // the front box wins where both lie
  EXPECT_TRUE(same(at(kW - 1, 24), {200, 100, 0}));
  EXPECT_TRUE(same(at(kW - 1, 25), {1, 2, 3}));
  // A frame with nothing cleared is black.
  list.forget();
  canvas.paint(list);
  EXPECT_TRUE(same(at(5, 5), {0, 0, 0}));
}

TEST(CpuCanvas, TranslucentDrawsBlendBackToFront) {
  CpuCanvas canvas(kW, kH);
  DrawList list(kW, kH);
  DrawState state;
  list.clear({255, 255, 255});
  state.color = {0, 0, 0};
  state.alpha = 0.5f;  // 128 of 255
  list.addRect(state, 0, 0, 10, 10);
  state.color = {255, 0, 0};
  state.alpha = 1.0f;
  list.addRect(state, 5, 0, 10, 10);  // opaque, over the half-black box
  canvas.paint(list);
  EXPECT_TRUE(canvas.stats().blended);
  uint8_t px[4];
  cpu::unpackTexel(canvas.pixels()[2], px);
  EXPECT_EQ(px[0], 127);  // 255 * 127 / 255
  cpu::unpackTexel(canvas.pixels()[7], px);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
}

}  // namespace
