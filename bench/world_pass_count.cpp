// quillmoor-world-pass-count <objects> <passes> [gpu|cpu]: the benchmark's meadow and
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
// counts the steady passes alone, drawn through the screen's sprite batch
// (gpu, the default) or recorded for its CPU canvas (cpu). Prints the objects
// left, the world's fingerprint after the last pass and then, from one more
// pass drawn on a recording screen and fed to a sprite batch and a CPU canvas
// of their own, the quads, a fingerprint of the batch's vertices and indices
// and one of the canvas's painted pixels: the same fingerprints before and
// after a change mean the change kept what the world does and what both back
// ends make of it. Last, this thread's CPU time per object over the steady
// passes, as the benchmark counts it.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "bench/bench_support.h"
#include "platform/clock.h"
#include "platform/draw/atlas.h"
#include "platform/draw/cpu_canvas.h"
#include "platform/draw/sprite_batch.h"
#include "platform/headless/headless_screen.h"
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

struct Fingerprints {
  int quads = 0;
  uint64_t batch = 0;
  uint64_t canvas = 0;
};

// The next pass's draws, batched alone and painted alone; fingerprints of both.
Fingerprints backEndDigests(platform::ManualClock& clock, platform::Input& input) {
  platform::HeadlessScreen screen(clock, input);
  std::string error;
  screen.open(bench::kCanvasWidth, bench::kCanvasHeight, 0, error);
  screen.setOrigin(bench::kCanvasWidth / 2.0f, bench::kCanvasHeight / 2.0f);
  screen.setRecording(true);
  worldServices.screen = &screen;
  TDO::render();
  platform::Atlas atlas;
  platform::SpriteBatch batch(atlas);
  batch.build(screen.currentList());
  Fingerprints out;
  out.quads = batch.quadCount();
  const auto& v = batch.vertices();
  const auto& i = batch.indices();
  out.batch = fnv(i.data(), i.size() * sizeof(i[0]), fnv(v.data(), v.size() * sizeof(v[0])));
  platform::cpu::CpuCanvas canvas(bench::kCanvasWidth, bench::kCanvasHeight, 1);
  canvas.paint(screen.currentList());
  out.canvas = fnv(canvas.pixels(), sizeof(uint32_t) * bench::kCanvasWidth * bench::kCanvasHeight);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const bool cpu = argc == 4 && std::string_view(argv[3]) == "cpu";
  if (argc < 3 || argc > 4 || (argc == 4 && !cpu && std::string_view(argv[3]) != "gpu")) {
    std::fprintf(stderr, "usage: quillmoor-world-pass-count <objects> <passes> [gpu|cpu]\n");
    return 2;
  }
  const int objects = std::atoi(argv[1]);
  const int passes = std::atoi(argv[2]);
  platform::SdlSystem& system = bench::sdlSystem();
  if (cpu) system.setBackEnd(platform::BackEnd::kCpu);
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
  std::printf("objects %zu passes %d renderer %s %s digest %016" PRIx64, worldList->size(), passes,
              system.rendererName().c_str(), platform::backEndName(system.backEnd()),
              worldDigest());
  system.screen().cls();
  const Fingerprints prints = backEndDigests(clock, input);
  std::printf(" quads %d batch %016" PRIx64 " canvas %016" PRIx64 " ns_per_object %.1f\n",
              prints.quads, prints.batch, prints.canvas, nsPerObject);
  resetWorld();
  bench::releaseSdlScreens();
  return 0;
}
