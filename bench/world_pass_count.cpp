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
// counts the steady passes alone. Prints the objects left, the world's
// fingerprint after the last pass and then, from one more pass drawn on a
// recording screen and fed to a sprite batch of its own, the quads and a
// fingerprint of the batch's vertices and indices: the same fingerprints
// before and after a change mean the change kept what the world does and
// what it hands the renderer. Last, this thread's CPU time per object over
// the steady passes, as the benchmark counts it.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "bench/bench_support.h"
#include "platform/clock.h"
#include "platform/headless/headless_screen.h"
#include "platform/input.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/sprite_batch.h"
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

double threadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

uint64_t fnv(const void* data, std::size_t bytes, uint64_t hash = 0xcbf29ce484222325ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
  return hash;
}

// The next pass's draws, batched alone; a fingerprint of the batch.
uint64_t batchDigest(platform::ManualClock& clock, platform::Input& input, int& quads) {
  platform::HeadlessScreen screen(clock, input);
  std::string error;
  screen.open(bench::kCanvasWidth, bench::kCanvasHeight, 0, 60, 0, error);
  screen.setOrigin(bench::kCanvasWidth / 2.0f, bench::kCanvasHeight / 2.0f);
  screen.setRecording(true);
  worldServices.screen = &screen;
  TDO::render();
  platform::Atlas atlas;
  platform::SpriteBatch batch(atlas, bench::kCanvasWidth, bench::kCanvasHeight);
  for (const platform::DrawCommand& d : screen.currentFrame())
    batch.addImage(d.state, *d.image, d.x, d.y, d.frame);
  quads = batch.quadCount();
  const auto& v = batch.vertices();
  const auto& i = batch.indices();
  return fnv(i.data(), i.size() * sizeof(i[0]), fnv(v.data(), v.size() * sizeof(v[0])));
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
  const double start = threadCpuNs();
  steadyPasses(system.screen(), clock, passes);
  const double nsPerObject = (threadCpuNs() - start) / (static_cast<double>(passes) * objects);
  std::printf("objects %zu passes %d renderer %s digest %016" PRIx64, worldList->size(), passes,
              system.rendererName().c_str(), worldDigest());
  system.screen().cls();
  int quads = 0;
  const uint64_t batch = batchDigest(clock, input, quads);
  std::printf(" quads %d batch %016" PRIx64 " ns_per_object %.1f\n", quads, batch, nsPerObject);
  resetWorld();
  bench::releaseSdlScreens();
  return 0;
}
