// The CPU canvas alone, no window: the recorded frame of the hour-old meadow
// (tests/platform/fixtures/grown_meadow_rest.txt) painted again and again,
// on one thread and on two. What the canvas costs of BM_GrownFrame/hour_cpu,
// apart from the world pass and the upload.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "bench/bench_support.h"
#include "platform/draw/cpu_canvas.h"
#include "tools/sim/draw_list.h"

namespace {

platform::DrawList recordedMeadow() {
  const bench::WorldPictures& pictures = bench::worldPictures();
  std::vector<sim::NamedImage> named;
  for (int i = 0; i < shell::kWorldPictureCount; ++i)
    named.push_back({std::string(shell::kWorldPictures[i].name), pictures[i].get()});
  std::ifstream in(QM_SOURCE_DIR "/tests/platform/fixtures/grown_meadow_rest.txt");
  std::stringstream text;
  text << in.rdbuf();
  platform::DrawList frame(bench::kCanvasWidth, bench::kCanvasHeight);
  std::string error;
  if (!sim::readDrawList(text.str(), named, frame, error)) throw std::runtime_error(error);
  return frame;
}

void BM_CanvasPaint(benchmark::State& state) {
  const auto frame = recordedMeadow();
  platform::cpu::CpuCanvas canvas(bench::kCanvasWidth, bench::kCanvasHeight,
                                  static_cast<int>(state.range(0)));
  const auto paint = [&] { canvas.paint(frame); };
  paint();  // the cells' runs are made on first sight
  for (auto _ : state) {
    paint();
    benchmark::DoNotOptimize(canvas.pixels());
  }
  state.counters["draws"] = canvas.stats().draws;
  state.counters["threads"] = canvas.threads();
}
BENCHMARK(BM_CanvasPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
