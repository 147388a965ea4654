// quillmoor-world-pass-count <objects> <passes>: the benchmark's meadow and
// world pass without the benchmark's timing, for counting instructions and
// cache misses under valgrind, and for checking that a change to the world
// left its behaviour alone. One warm pass first (it packs the pictures into
// the atlas), then <passes> passes inside steadyPasses(), so that
//
//   xvfb-run -a valgrind --tool=callgrind --toggle-collect='*steadyPasses*'
//       build-bench/bench/quillmoor-world-pass-count 100000 10
//
// (one command line)
//
// counts the steady passes alone. Prints the objects left and the world's
// fingerprint after the last pass.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "bench/bench_support.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "world/digest.h"
#include "world/world.h"

namespace {

constexpr uint32_t kFrameMs = 16;  // the clock's step between two passes, as in the benchmark

[[gnu::noinline]] void steadyPasses(platform::Screen& screen, platform::ManualClock& clock,
                                    int passes) {
  for (int i = 0; i < passes; ++i) {
    screen.cls();
    TDO::render();
    clock.advance(kFrameMs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: quillmoor-world-pass-count <objects> <passes>\n");
    return 2;
  }
  const int objects = std::atoi(argv[1]);
  const int passes = std::atoi(argv[2]);
  platform::SdlSystem& system = bench::sdlSystem();
  platform::Input input;
  platform::ManualClock clock;
  bench::populateMeadow(objects);
  worldServices = {&system.screen(), &input, &clock};
  system.screen().cls();
  TDO::render();
  clock.advance(kFrameMs);
  steadyPasses(system.screen(), clock, passes);
  std::printf("objects %zu passes %d renderer %s digest %016" PRIx64 "\n", worldList->size(), passes,
              system.rendererName().c_str(), worldDigest());
  system.screen().cls();
  resetWorld();
  bench::releaseSdlScreens();
  return 0;
}
