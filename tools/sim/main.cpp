// quillmoor-sim: runs the game's real start-up and frame loop on the headless
// platform -- a hand-moved clock paced 16/17 ms a frame like the real one,
// silent audio, scripted input -- for a given number of frames of play, then
// prints one line of JSON about the meadow and the run, with a fingerprint of
// the whole world state (world_digest) for comparing runs bit for bit.
//
// The title is left by a Space press made as the screen opens, the way a
// player's quick key press would; the frames counted are frames of play.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/headless/headless_screen.h"
#include "platform/headless/silent_audio.h"
#include "platform/random.h"
#include "shell/catalogue.h"
#include "shell/frame_loop.h"
#include "shell/population.h"
#include "shell/rain.h"
#include "shell/startup.h"
#include "tools/sim/draw_list.h"
#include "tools/sim/files.h"
#include "tools/sim/headless_game.h"
#include "tools/sim/options.h"
#include "tools/sim/rain_tally.h"
#include "tools/sim/screenshot.h"
#include "tools/sim/script.h"
#include "tools/sim/world_checks.h"
#include "world/digest.h"
#include "world/world.h"

namespace {

constexpr uint32_t kClockStart = 1'000'000;  // ms; any start will do, the pacing is relative
constexpr int kExitUsage = 2;
constexpr int kExitCheckFailed = 3;
constexpr int kFoliageVariants = 7;

int failWith(int status, const std::string& message) {
  std::fprintf(stderr, "quillmoor-sim: %s\n", message.c_str());
  return status;
}

// Foliage as a landed seed makes it: a plain object at New's random place, then a random variant.
void addFoliage(long count) {
  for (long i = 0; i < count; ++i)
    TDO::New()->foliageMe(platform::randomInt(0, kFoliageVariants - 1));
}

struct FrameTimes {
  using Clock = std::chrono::steady_clock;
  double totalMs = 0, maxMs = 0;
  long count = 0;
  std::optional<Clock::time_point> start;
  void lap() {
    const auto now = Clock::now();
    if (start) {
      const double ms = std::chrono::duration<double, std::milli>(now - *start).count();
      totalMs += ms, maxMs = std::max(maxMs, ms), ++count;
    }
    start = now;
  }
};

std::string number(double v) {
  if (!std::isfinite(v)) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

void printReport(long frames, const FrameTimes& times, const sim::RainTally& rain) {
  long counts[5] = {};
  for (const TDOPtr& o : *worldList)
    if (o->kind >= 0 && o->kind < 5) ++counts[o->kind];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "{\"frames\":%ld,\"objects\":%zu,\"clouds\":%ld,\"bees\":%ld,\"flowers\":%ld,\"foliage\":%ld,"
      "\"seeds\":%ld,\"foliageCount\":%d,\"seedBudget\":%d,\"camX\":%s,\"camY\":%s,\"camZ\":%s,"
      "\"plantings\":%lld,\"chimes\":%lld,\"ms_per_frame_mean\":%s,\"ms_per_frame_max\":%s,"
      "\"peak_rss_kib\":%ld,\"world_digest\":\"%016llx\"}\n",
      frames, worldList->size(), counts[TDO::KINDCLOUD], counts[TDO::KINDBEE],
      counts[TDO::KINDFLOWER], counts[TDO::KINDFOLIAGE], counts[TDO::KINDSEED], foliageCount,
      seedBudget, number(camX).c_str(), number(camY).c_str(), number(camZ).c_str(),
      rain.plantings(), rain.chimes(),
      number(times.count ? times.totalMs / times.count : 0).c_str(), number(times.maxMs).c_str(),
      usage.ru_maxrss, static_cast<unsigned long long>(worldDigest()));
}

// The world pictures and the title by their file names, as fixtures name them.
std::vector<sim::NamedImage> namedPictures() {
  std::vector<sim::NamedImage> named{{"title.png", shell::titleImage.get()}};
  const auto slots = shell::worldPictureSlots();
  for (int i = 0; i < shell::kWorldPictureCount; ++i)
    named.push_back({std::string(shell::kWorldPictures[i].name), slots[i]->get()});
  return named;
}

bool writeRecord(const platform::DrawList& frame, const std::string& path, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << sim::writeDrawList(frame, namedPictures());
  if (!out) error = "cannot write " + path;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  sim::SimOptions options;
  std::string error;
  if (!sim::parseOptions(argc, argv, options, error))
    return failWith(kExitUsage, error + "; " + sim::kUsage);
  if (options.help) {
    std::printf("%s\n%s", sim::kUsage, sim::kHelp);
    return 0;
  }
  std::vector<sim::ScriptEvent> events;
  if (!sim::loadScript(options.inputPath, events, error)) return failWith(kExitUsage, error);
  for (const std::string* path : {&options.screenshotPath, &options.recordPath}) {
    if (!path->empty() && !sim::checkWritable(*path, error)) return failWith(kExitUsage, error);
  }

  sim::HeadlessGame game(kClockStart);
  if (!game.start(options.seed, error)) return failWith(1, error);
  sim::TitleSkippingScreen& screen = game.screen;
  addFoliage(options.foliage);
  screen.setRecording(!options.screenshotPath.empty() || !options.recordPath.empty());

  sim::ScriptPlayer script(std::move(events));
  sim::WorldChecker checker;
  FrameTimes times;
  sim::RainTally rain;
  shell::FrameHooks hooks;
  hooks.beforeFrame = [&](long frame) {
    times.lap();
    frame == 0 ? rain.start() : rain.afterFrame();
    if (frame >= options.frames || checker.failed()) {
      times.start.reset();  // the run ends here, not after another frame
      return false;
    }
    script.feed(frame, game.input);
    if (options.check) checker.beforePass(frame);
    return !checker.failed();
  };
  if (options.check) hooks.afterWorld = [&] { checker.afterPass(); };
  const long frames = shell::runFrameLoop(game.platform, hooks);
  if (times.start) {  // Escape ended the loop: close the last frame's lap and tally
    times.lap();
    rain.afterFrame();
  }

  if (checker.failed()) return failWith(kExitCheckFailed, "check failed at " + checker.failure());
  if (!options.screenshotPath.empty() &&
      !sim::writeScreenshot(screen.lastList(), options.screenshotPath, error))
    return failWith(1, error);
  if (!options.recordPath.empty() && !writeRecord(screen.lastList(), options.recordPath, error))
    return failWith(1, error);
  printReport(frames, times, rain);
  return 0;
}
