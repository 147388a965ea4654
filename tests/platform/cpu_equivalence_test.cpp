// The CPU canvas against the GPU batch, both shown through the same real SDL
// renderer and read back: a grown meadow (a frame recorded after an hour of
// the soak script's play, at rest and in the middle of a pan) and the title at
// full alpha and half way through its fade.
//
// Both place every box alike and pick the same mip level and texel; they part
// only where a renderer rounds otherwise. SDL's software renderer (the default
// here) draws each quad as a blit to whole pixels, truncating its float edges,
// so edges land a pixel or more over (see reach()); GL (QM_TEST_GL under
// Xvfb) samples at pixel centres as the canvas does, and parts from it only
// where a texel boundary falls within float rounding of a pixel centre. So: a
// pixel that differs must show what the canvas shows a pixel or so away (an
// edge rounded the other way), and such pixels must be rare. Blending rounds to the
// nearest 8-bit step on the canvas; renderers may round a step the other way.
//
// The CPU canvas is also held to the plain reference painter, exactly.
//
// The fixtures are the game's own frames, regenerated with
//   python3 tests/soak/soak_script.py 216530 > soak.txt
//   quillmoor-sim --seed 7 --input soak.txt --frames 216000 --record grown_meadow_rest.txt
//   quillmoor-sim --seed 7 --input soak.txt --frames 216530 --record grown_meadow_pan.txt
// (the second 30 frames into an arrow key's pan).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw/draw_list.h"
#include "platform/sdl/sdl_system.h"
#include "sdl_test_system.h"
#include "shell/catalogue.h"
#include "shell/startup.h"
#include "support/reference_painter.h"
#include "tools/sim/draw_list.h"

using namespace platform;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Pictures {
  std::vector<std::shared_ptr<Image>> kept;
  std::vector<sim::NamedImage> named;
};

// The title and the world pictures, cut, handled and mipmapped as start-up
// leaves them. Start-up's picture slots are put back as they were.
Pictures loadPictures() {
  Pictures p;
  Resources resources;
  shell::registerAssets(resources);
  const int flagsBefore = autoImageFlags();
  setAutoImageFlags(kImageMipmapped);
  std::string error;
  auto title = loadImage(resources, "title.png", kAutoFlags, error);
  if (title) {
    title->centreHandle();
    p.kept.push_back(title);
    p.named.push_back({"title.png", title.get()});
  }
  const auto slots = shell::worldPictureSlots();
  std::vector<std::shared_ptr<Image>> before;
  for (auto* slot : slots) before.push_back(*slot);
  if (shell::loadWorldPictures(resources, error))
    for (int i = 0; i < shell::kWorldPictureCount; ++i) {
      p.kept.push_back(*slots[i]);
      p.named.push_back({std::string(shell::kWorldPictures[i].name), slots[i]->get()});
    }
  for (int i = 0; i < shell::kWorldPictureCount; ++i) *slots[i] = before[i];
  setAutoImageFlags(flagsBefore);
  return p;
}

DrawList readFixture(const std::string& name, const Pictures& pictures) {
  std::ifstream in(std::string(QM_SOURCE_DIR) + "/tests/platform/fixtures/" + name,
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  DrawList frame(kWidth, kHeight);
  std::string error;
  EXPECT_TRUE(sim::readDrawList(text.str(), pictures.named, frame, error)) << error;
  return frame;
}

DrawList titleFrame(const Pictures& pictures, float alpha) {
  DrawList frame(kWidth, kHeight);
  frame.clear({255, 255, 255});
  DrawState title;
  title.originX = kWidth / 2.0f, title.originY = kHeight / 2.0f;
  title.scaleX = title.scaleY = 4;
  title.alpha = alpha;
  frame.addImage(title, *pictures.named.front().image, 0, 0, 0);
  return frame;
}

class CpuEquivalence : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    system_ = sdltest::openTestSystem(error).release();
    ASSERT_NE(system_, nullptr) << error;
    pictures_ = new Pictures(loadPictures());
    ASSERT_EQ(pictures_->named.size(), 1u + shell::kWorldPictureCount);
  }
  static void TearDownTestSuite() {
    delete system_;
    delete pictures_;
    system_ = nullptr;
    pictures_ = nullptr;
  }
  void TearDown() override {
    if (system_) system_->setBackEnd(BackEnd::kGpu);
  }

  static Pixels drawWith(BackEnd backEnd, const DrawList& frame) {
    system_->setBackEnd(backEnd);
    EXPECT_EQ(system_->backEnd(), backEnd);
    system_->setFrame(frame);
    Pixels out;
    EXPECT_TRUE(system_->readPixels(out));
    system_->screen().flip(0);
    return out;
  }

  static SdlSystem* system_;
  static Pictures* pictures_;
};
SdlSystem* CpuEquivalence::system_ = nullptr;
Pictures* CpuEquivalence::pictures_ = nullptr;

bool sameRgb(const uint8_t* a, const uint8_t* b, int tolerance = 0) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > tolerance) return false;
  return true;
}

struct Comparison {
  long same = 0, shifted = 0, unexplained = 0;
  std::string firstUnexplained;
};

// How far an edge may land from the canvas's: one pixel on GL; on SDL's
// software renderer, which truncates a quad's edges (and so its width) to
// whole pixels and steps through the texels in 16.16 fixed point from there,
// texel edges drift by several pixels across a tree drawn ten times its size.
int reach() { return sdltest::useGl() ? 1 : 4; }
// Share of pixels that may show an edge rounded the other way.
double shiftAllowance() { return sdltest::useGl() ? 0.001 : 0.04; }
// Share that may lie further off than reach(): none on GL; on the software
// renderer the corners of such drifted texels.
double driftAllowance() { return sdltest::useGl() ? 0.0 : 0.0005; }

// Every pixel the same, or (at an edge rounded the other way) the same as the
// canvas at most reach() pixels away.
Comparison compare(const Pixels& gpu, const Pixels& cpu, int tolerance) {
  const int r = reach();
  Comparison c;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (sameRgb(gpu.at(x, y), cpu.at(x, y), tolerance)) {
        ++c.same;
        continue;
      }
      bool nearby = false;
      for (int dy = -r; dy <= r && !nearby; ++dy)
        for (int dx = -r; dx <= r && !nearby; ++dx) {
          const int nx = x + dx, ny = y + dy;
          nearby = nx >= 0 && ny >= 0 && nx < kWidth && ny < kHeight &&
                   sameRgb(gpu.at(x, y), cpu.at(nx, ny), tolerance);
        }
      ++(nearby ? c.shifted : c.unexplained);
      if (!nearby && c.firstUnexplained.empty()) {
        char where[32];
        std::snprintf(where, sizeof where, "(%d, %d)", x, y);
        c.firstUnexplained = where;
      }
    }
  return c;
}

TEST_F(CpuEquivalence, GrownMeadowAtRestAndInAPan) {
  for (const char* fixture : {"grown_meadow_rest.txt", "grown_meadow_pan.txt"}) {
    SCOPED_TRACE(fixture);
    const auto frame = readFixture(fixture, *pictures_);
    ASSERT_GT(frame.items().size(), 200u) << "the fixture holds a grown meadow";
    const Pixels gpu = drawWith(BackEnd::kGpu, frame);
    const std::string gpuRenderer = system_->rendererName();
    const Pixels cpu = drawWith(BackEnd::kCpu, frame);
    EXPECT_EQ(compare(testsupport::paintPlainly(frame), cpu, 0).same,
              static_cast<long>(kWidth) * kHeight)
        << "the CPU canvas paints exactly what the plain painter paints";
    const Comparison c = compare(gpu, cpu, 0);
    const double pixels = static_cast<double>(kWidth) * kHeight;
    EXPECT_LE(c.unexplained / pixels, driftAllowance())
        << c.unexplained << " pixels, first at " << c.firstUnexplained;
    EXPECT_LE(c.shifted / pixels, shiftAllowance()) << c.shifted << " pixels on shifted edges";
    std::printf("%s on %s: %ld pixels the same, %ld on edges rounded the other way, %ld further\n",
                fixture, gpuRenderer.c_str(), c.same, c.shifted, c.unexplained);
  }
}

TEST_F(CpuEquivalence, TitleAtFullAlphaAndMidFade) {
  std::vector<Pixels> drawn;
  for (float alpha : {1.0f, 0.52f}) {
    SCOPED_TRACE(alpha);
    const auto frame = titleFrame(*pictures_, alpha);
    const Pixels gpu = drawWith(BackEnd::kGpu, frame);
    drawn.push_back(drawWith(BackEnd::kCpu, frame));
    const Comparison c = compare(gpu, drawn.back(), alpha < 1 ? 2 : 0);
    EXPECT_EQ(c.unexplained, 0) << "first at " << c.firstUnexplained;
    EXPECT_LE(c.shifted / (static_cast<double>(kWidth) * kHeight), shiftAllowance());
  }
  // Half faded, every pixel is the picture's blended over white.
  const int a = 133;  // 0.52 as an 8-bit alpha
  long between = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t *full = drawn[0].at(x, y), *half = drawn[1].at(x, y);
      bool ok = true;
      for (int i = 0; i < 3; ++i)
        ok = ok && std::abs(half[i] - (full[i] * a + 255 * (255 - a)) / 255) <= 1;
      between += ok;
    }
  EXPECT_EQ(between, static_cast<long>(kWidth) * kHeight);
}

}  // namespace
