// How the screen picks its drawing back end from what the renderer is.
#include <gtest/gtest.h>

#include "platform/sdl/back_end.h"

using namespace platform;

namespace {

// Each case gives the renderer's name, whether it is accelerated, and the GL renderer string; the
// named software rasterisers and every unaccelerated renderer must choose the CPU path.
TEST(BackEnd, CpuWhereGlRasterisesOnTheCpuOrNothingIsAccelerated) {
  struct Case {
    RendererFacts facts;
    BackEnd expected;
  };
  const Case cases[] = {
      {{"opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, BackEnd::kCpu},
      {{"opengles2", true, "softpipe"}, BackEnd::kCpu},
      {{"opengl", true, "Software Rasterizer"}, BackEnd::kCpu},
      {{"opengl", true, "Mesa X11 swrast"}, BackEnd::kCpu},
      {{"opengles2", true, "Google SwiftShader"}, BackEnd::kCpu},
      {{"software", false, ""}, BackEnd::kCpu},
      {{"opengl", false, ""}, BackEnd::kCpu},
      {{"opengl", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, BackEnd::kGpu},
      {{"opengl", true, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"}, BackEnd::kGpu},
      {{"direct3d11", true, ""}, BackEnd::kGpu},
  };
  // The GL renderer string in the message tells which case failed.
  for (const Case& c : cases) EXPECT_EQ(backEndFor(c.facts), c.expected) << c.facts.glRenderer;
}

TEST(BackEnd, TheVariableForcesEitherAndIgnoresAnythingElse) {
  EXPECT_EQ(backEndAsked("cpu"), BackEnd::kCpu);
  // "GPU" in capitals still selects the GPU, so letter case does not matter for it.
  EXPECT_EQ(backEndAsked("GPU"), BackEnd::kGpu);
  EXPECT_EQ(backEndAsked("auto"), BackEnd::kAuto);
  // An empty value and a null pointer both fall back to automatic choice.
  EXPECT_EQ(backEndAsked(""), BackEnd::kAuto);
  EXPECT_EQ(backEndAsked(nullptr), BackEnd::kAuto);
}

}  // namespace
