// The world's whole pass per frame, and the batch's share of it.
//
// BM_WorldPass/<gpu|cpu>/<n>: one TDO::render() (sort, kind updates,
// projection, drawing into the real SDL screen's back end, purge) over a
// seeded meadow of n objects, camera at its start; gpu hands the draws to the
// sprite batch, cpu records them for the CPU canvas. Nothing is presented:
// the draws are forgotten each frame by cls(), as the frame loop does. The
// meadow lives on from frame to frame just as in play. Counters:
// ns_per_object, and bytes_per_object, the heap the meadow and a few passes
// over it hold (objects, list, the back end's quads or draws) over the number
// of objects.
//
// BM_WholeFrame: the same meadow of 100,000 presented frame after frame.
//
// BM_BatchBuild: the draws of one 100,000-object frame, recorded once, fed
// again and again to a SpriteBatch (culling, mip level, quad): CPU alone.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <ctime>
#include <vector>

#include "bench/bench_support.h"
#include "platform/clock.h"
#include "platform/draw/atlas.h"
#include "platform/draw/sprite_batch.h"
#include "platform/headless/headless_screen.h"
#include "platform/input.h"
#include "shell/frame_loop.h"
#include "world/world.h"

namespace {

constexpr uint32_t kFrameMs = 16;  // the clock's step between two passes
constexpr int kSettlingPasses =
    4;  // before the heap is read: the back end's storage has grown by then

size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// This thread's CPU time over the timed loop, per item handled: on a machine
// shared with builds, wall time would count other programs' turns too.
class NsPerItem {
 public:
  void start() { start_ = threadCpuNs(); }
  double stop(benchmark::State& state, double itemsPerIteration) const {
    return (threadCpuNs() - start_) / (static_cast<double>(state.iterations()) * itemsPerIteration);
  }

 private:
  static double threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
  }
  double start_ = 0;
};

// Starts a run on `backEnd` with nothing left over from earlier runs: the
// other back end's storage let go, and every world picture drawn once so
// that what the back end keeps per picture (the atlas, the canvas's cells) is
// there before the heap is first read. What the run then adds is the meadow's.
void startOn(platform::SdlSystem& system, platform::BackEnd backEnd) {
  using platform::BackEnd;
  system.setBackEnd(backEnd == BackEnd::kCpu ? BackEnd::kGpu : BackEnd::kCpu);
  system.setBackEnd(backEnd);
  platform::Screen& screen = system.screen();
  screen.setScale(1.0f, 1.0f);
  for (const auto& picture : bench::worldPictures()) screen.drawImage(*picture, 0.0f, 0.0f, 0);
  screen.cls();
}

void BM_WorldPass(benchmark::State& state, platform::BackEnd backEnd) {
  const int objects = static_cast<int>(state.range(0));
  platform::SdlSystem& system = bench::sdlSystem();
  platform::Input input;
  platform::ManualClock clock;
  startOn(system, backEnd);
  resetWorld();
  const size_t heapBefore = heapInUse();
  bench::populateMeadow(objects);
  worldServices = {&system.screen(), &input, &clock};
  auto pass = [&] {
    system.screen().cls();
    TDO::render();
    clock.advance(kFrameMs);
  };
  // The heap once the passes have settled: the meadow, its list and the back end's draws.
  for (int i = 0; i < kSettlingPasses; ++i) pass();
  const size_t heapAfter = heapInUse();

  NsPerItem timer;
  timer.start();
  for (auto _ : state) pass();
  state.counters["ns_per_object"] = timer.stop(state, objects);
  state.counters["bytes_per_object"] =
      (static_cast<double>(heapAfter) - static_cast<double>(heapBefore)) / objects;
  state.counters["objects_at_end"] = static_cast<double>(worldList->size());
  state.SetLabel(system.rendererName() + ", " + platform::backEndName(backEnd));
  system.screen().cls();
  resetWorld();
  system.setBackEnd(platform::BackEnd::kGpu);
}
BENCHMARK_CAPTURE(BM_WorldPass, gpu, platform::BackEnd::kGpu)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WorldPass, cpu, platform::BackEnd::kCpu)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A whole frame of play as the frame loop makes it, less the pacing: clear,
// sky, world pass, and the present through the real renderer.
void BM_WholeFrame(benchmark::State& state) {
  platform::SdlSystem& system = bench::sdlSystem();
  platform::Screen& screen = system.screen();
  platform::Input input;
  platform::ManualClock clock;
  bench::populateMeadow(static_cast<int>(state.range(0)));
  worldServices = {&screen, &input, &clock};
  for (auto _ : state) {
    screen.cls();
    shell::drawSky(screen);
    TDO::render();
    screen.flip(0);
    clock.advance(kFrameMs);
  }
  state.SetLabel(system.rendererName());
  resetWorld();
}
BENCHMARK(BM_WholeFrame)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The draws one pass of a seeded meadow makes, with the state each was given.
std::vector<platform::DrawCommand> recordMeadowDraws(int objects) {
  platform::Input input;
  platform::ManualClock clock;
  platform::HeadlessScreen screen(clock, input);
  std::string error;
  screen.open(bench::kCanvasWidth, bench::kCanvasHeight, 0, error);
  screen.setOrigin(bench::kCanvasWidth / 2.0f, bench::kCanvasHeight / 2.0f);
  screen.setRecording(true);
  bench::populateMeadow(objects);
  worldServices = {&screen, &input, &clock};
  TDO::render();
  std::vector<platform::DrawCommand> draws = screen.currentFrame();
  resetWorld();  // the pictures the draws point at stay loaded
  return draws;
}

void BM_BatchBuild(benchmark::State& state) {
  const auto draws = recordMeadowDraws(static_cast<int>(state.range(0)));
  platform::Atlas atlas;
  platform::SpriteBatch batch(atlas);
  platform::DrawList list(bench::kCanvasWidth, bench::kCanvasHeight);
  auto build = [&] {  // placed in the list, then batched
    list.forget();
    for (const platform::DrawCommand& d : draws)
      list.addImage(d.state, *d.image, d.x, d.y, d.frame);
    batch.build(list);
  };
  build();  // packs the pictures into the atlas before timing
  NsPerItem timer;
  timer.start();
  for (auto _ : state) {
    build();
    benchmark::DoNotOptimize(batch.vertices().data());
  }
  state.counters["ns_per_sprite"] = timer.stop(state, static_cast<double>(draws.size()));
  state.counters["quads"] = batch.quadCount();
  state.counters["dropped"] = list.dropped() + batch.droppedCount();
}
BENCHMARK(BM_BatchBuild)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
