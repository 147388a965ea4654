// quillmoor-sim's command line.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

struct SimOptions {
  long frames = 600;            // frames of play after the title
  std::string inputPath;        // scripted input, or none
  std::optional<int32_t> seed;  // replaces the clock as the random seed
  long foliage = 0;             // extra foliage made right after population
  std::string screenshotPath;   // PNG of the last frame, or none
  std::string recordPath;       // the last frame's draw list as text (draw_list.h), or none
  bool check = false;           // assert the world's invariants every frame
  bool help = false;            // print the usage and run nothing
};

constexpr const char* kUsage =
    "usage: quillmoor-sim [--frames N] [--input FILE] [--seed S] [--foliage N] "
    "[--screenshot FILE.png] [--record FILE.txt] [--check] [--help]";

// What --help prints: the usage line, then a line on each option.
constexpr const char* kHelp =
    "Runs the game headless for a number of frames of play and prints one line of JSON.\n"
    "  --frames N         frames of play after the title (default 600)\n"
    "  --input FILE       scripted input, one event a line (see tools/sim/script.h)\n"
    "  --seed S           the random seed, instead of the clock\n"
    "  --foliage N        foliage to add at the start, as landed seeds make it\n"
    "  --screenshot FILE  writes the last frame as a 1024 x 768 PNG\n"
    "  --record FILE      writes the last frame's draw list as text\n"
    "  --check            checks the world's invariants every frame (exit 3 on a breach)\n"
    "  --help             prints this and exits\n";

// Reads argv into `options`; false with a one-line reason on anything it does not understand.
bool parseOptions(int argc, const char* const* argv, SimOptions& options, std::string& error);

}  // namespace sim
