// Whole frames of a grown meadow through both drawing back ends:
//
//   BM_GrownFrame/hour_<cpu|gpu>   the meadow an hour of play leaves: the
//       game's real start-up and frame loop run headless for 216,000 frames
//       of the soak script (seeded, so always the same meadow), camera
//       where the player left it;
//   BM_GrownFrame/dense10k_<cpu|gpu>   a seeded 10,000-object meadow with a
//       fifth of it crowded just in front of the camera, each of those drawn
//       one to ten times its size;
//   BM_GrownFrame/meadow100k_<cpu|gpu>   BM_WholeFrame/100000's meadow.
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

#include <fstream>
#include <sstream>
#include <string>

#include "bench/bench_support.h"
#include "platform/clock.h"
#include "platform/headless/headless_screen.h"
#include "platform/headless/silent_audio.h"
#include "platform/input.h"
#include "platform/random.h"
#include "shell/catalogue.h"
#include "shell/frame_loop.h"
#include "shell/population.h"
#include "shell/startup.h"
#include "tools/sim/script.h"
#include "tools/sim/title_skipping_screen.h"
#include "world/world.h"

namespace {

constexpr long kHourFrames = 216000;
constexpr int32_t kHourSeed = 7;
constexpr uint32_t kFrameMs = 16;
constexpr int kDenseObjects = 10000;
constexpr int kNearShare = 5;  // one object in five crowds in front of the camera
constexpr platform::Rgb kMeadowGround{240, 60, 150};

enum class Meadow { kHour, kDense, kHundredThousand };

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

// The world after an hour of the soak script (see tests/soak/soak_script.py).
void growHourOldMeadow() {
  std::ifstream in(QM_SOAK_HOUR_SCRIPT);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<sim::ScriptEvent> events;
  sim::ScriptError scriptError;
  if (!sim::parseScript(text.str(), events, scriptError))
    throw std::runtime_error("bad soak script");
  platform::ManualClock clock(1'000'000);
  platform::Input input;
  sim::TitleSkippingScreen screen(clock, input);
  platform::SilentAudio audio;
  platform::Resources resources;
  shell::registerAssets(resources);
  platform::Platform headless{screen, input, audio, clock, resources};
  std::string error;
  resetWorld();
  if (!shell::startUp(headless, error, {kHourSeed})) throw std::runtime_error(error);
  shell::populateWorld(headless);
  sim::ScriptPlayer script(std::move(events));
  shell::FrameHooks hooks;
  hooks.beforeFrame = [&](long frame) {
    script.feed(frame, input);
    return frame < kHourFrames;
  };
  shell::runFrameLoop(headless, hooks);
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

// The hour-old meadow takes a while to grow: it is kept while the camera stands where it left it.
void prepare(Meadow meadow) {
  static float hourCamX = 0, hourCamZ = 0;
  if (meadow == Meadow::kDense) {
    crowdDenseMeadow();
    return;
  }
  if (meadow == Meadow::kHundredThousand) {
    bench::populateMeadow(100000);
    return;
  }
  const bool kept = worldList && worldList->size() > 1000 && camX == hourCamX && camZ == hourCamZ;
  if (kept) return;
  growHourOldMeadow();
  hourCamX = camX, hourCamZ = camZ;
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

}  // namespace
