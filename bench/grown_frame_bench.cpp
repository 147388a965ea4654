// Whole frames of a grown meadow through both drawing back ends:
//
//   BM_GrownFrame/hour_<cpu|gpu>   the meadow an hour of play leaves: the
//       game's real start-up and frame loop run headless for 216,000 frames
//       of the soak script (seeded, so always the same meadow), camera
//       where the player left it;
//   BM_GrownFrame/planted_<cpu|gpu>   the meadow ten minutes of the planting
//       probe's player leave (bench/probe/planting_play.py: bursts of rain
//       all over the meadow in view, a pan now and then), grown the same way;
//   BM_GrownFrame/dense10k_<cpu|gpu>   a seeded 10,000-object meadow with a
//       fifth of it crowded just in front of the camera, each of those drawn
//       one to ten times its size;
//   BM_GrownFrame/meadow100k_<cpu|gpu>   BM_WholeFrame/100000's meadow;
//   BM_GrownFrame/empty_<cpu|gpu>   no objects at all: clear, sky, an empty
//       world pass and present, the floor under every frame.
//
// A frame is what the frame loop makes of it, less the pacing: clear, sky,
// world pass, present, through the one real SDL screen with its back end
// switched (under Xvfb the GPU batch is Mesa's llvmpipe rasteriser).
// Counter cpu_ms_per_frame: the CPU time of the whole process (all threads:
// ours and the rasteriser's) per frame, the figure that load does not bend. The
// meadow lives on from frame to frame, as in play; a run is a few seconds
// of the meadow's life, so both back ends see nearly the same meadow.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/random.h"
#include "shell/frame_loop.h"
#include "tools/sim/files.h"
#include "tools/sim/headless_game.h"
#include "tools/sim/script.h"
#include "world/world.h"

namespace {

constexpr long kHourFrames = 216000;
constexpr long kUntilEscape = sim::kMaxScriptFrame;  // the planting play ends with Escape
constexpr int32_t kGrowingSeed = 7;
constexpr uint32_t kFrameMs = 16;
constexpr int kDenseObjects = 10000;
constexpr int kNearShare = 5;  // one object in five crowds in front of the camera
constexpr platform::Rgb kMeadowGround{240, 60, 150};

enum class Meadow { kHour, kPlanted, kDense, kHundredThousand, kEmpty };

// CPU time of the whole process (our threads and the rasteriser's), in ms:
// on a machine shared with builds, wall time also counts other programs' turns.
double processCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

platform::Input gInput;  // the world's input while frames are timed: nobody touches it
platform::ManualClock gClock;

// The world after `frames` frames of a scripted player (or fewer, if the
// script hits Escape), grown by the game's real start-up and frame loop.
void growMeadow(const char* scriptPath, long frames) {
  std::vector<sim::ScriptEvent> events;
  std::string error;
  if (!sim::loadScript(scriptPath, events, error)) throw std::runtime_error(error);
  resetWorld();
  sim::HeadlessGame game(1'000'000);
  if (!game.start(kGrowingSeed, error)) throw std::runtime_error(error);
  sim::ScriptPlayer script(std::move(events));
  shell::FrameHooks hooks;
  hooks.beforeFrame = [&](long frame) {
    script.feed(frame, game.input);
    return frame < frames;
  };
  shell::runFrameLoop(game.platform, hooks);
  worldServices = {nullptr, &gInput, &gClock};
}

// A populated meadow with every fifth object moved into a band just in front of the camera.
void crowdDenseMeadow() {
  bench::populateMeadow(kDenseObjects);
  platform::seedRandom(bench::kBenchSeed + 1);
  int i = 0;
  for (const TDOPtr& object : *worldList) {
    if (object->kind != TDO::KINDFOLIAGE || ++i % kNearShare != 0) continue;
    object->x = camX + static_cast<float>(platform::randomReal(-700.0, 700.0));
    object->z = camZ - static_cast<float>(platform::randomReal(320.0, 3200.0));
  }
}

// The grown meadows take a while to grow: the last one is kept while the
// world is still its, the camera where its player left it.
void prepare(Meadow meadow) {
  static std::optional<Meadow> kept;
  static float keptCamX = 0, keptCamZ = 0;
  if (kept == meadow && worldList && camX == keptCamX && camZ == keptCamZ) return;
  kept.reset();
  switch (meadow) {
    case Meadow::kHour: growMeadow(QM_SOAK_HOUR_SCRIPT, kHourFrames); break;
    case Meadow::kPlanted: growMeadow(QM_PLANTED_PLAY_SCRIPT, kUntilEscape); break;
    case Meadow::kDense: crowdDenseMeadow(); return;
    case Meadow::kHundredThousand: bench::populateMeadow(100000); return;
    case Meadow::kEmpty:
      resetWorld();
      worldList = std::make_shared<WorldList>();
      return;
  }
  kept = meadow;
  keptCamX = camX, keptCamZ = camZ;
}

void BM_GrownFrame(benchmark::State& state, Meadow meadow, platform::BackEnd backEnd) {
  platform::SdlSystem& system = bench::sdlSystem();
  platform::Screen& screen = system.screen();
  prepare(meadow);
  system.setBackEnd(backEnd);
  screen.setClsColor(kMeadowGround.r, kMeadowGround.g, kMeadowGround.b);
  screen.setAlpha(1.0f);
  worldServices = {&screen, &gInput, &gClock};
  const auto frame = [&] {
    screen.cls();
    shell::drawSky(screen);
    screen.setColor(255, 255, 255);
    TDO::render();
    screen.flip(0);
    gClock.advance(kFrameMs);
  };
  frame();  // pictures packed and textures made before timing
  const double cpuBefore = processCpuMs();
  for (auto _ : state) frame();
  state.counters["cpu_ms_per_frame"] =
      (processCpuMs() - cpuBefore) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(worldList->size());
  state.SetLabel(system.rendererName() + ", " + platform::backEndName(backEnd));
  system.setBackEnd(platform::BackEnd::kGpu);
  screen.setClsColor(240, 60, 150);
  worldServices = {nullptr, &gInput, &gClock};
}

using platform::BackEnd;
BENCHMARK_CAPTURE(BM_GrownFrame, hour_cpu, Meadow::kHour, BackEnd::kCpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, hour_gpu, Meadow::kHour, BackEnd::kGpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, planted_cpu, Meadow::kPlanted, BackEnd::kCpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, planted_gpu, Meadow::kPlanted, BackEnd::kGpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, dense10k_cpu, Meadow::kDense, BackEnd::kCpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, dense10k_gpu, Meadow::kDense, BackEnd::kGpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, meadow100k_cpu, Meadow::kHundredThousand, BackEnd::kCpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, meadow100k_gpu, Meadow::kHundredThousand, BackEnd::kGpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, empty_cpu, Meadow::kEmpty, BackEnd::kCpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_GrownFrame, empty_gpu, Meadow::kEmpty, BackEnd::kGpu)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
