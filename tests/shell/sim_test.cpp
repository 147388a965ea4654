// The headless driver's command line and its soak checks: every corruption of
// the world that the checks exist for is caught, and a sound world passes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image.h"
#include "shell/population.h"
#include "shell_rig.h"
#include "tools/sim/files.h"
#include "tools/sim/options.h"
#include "tools/sim/world_checks.h"
#include "world/world.h"

using namespace shelltest;

// Each case lists the arguments after the program name and, when they parse, every field expected.
// Fields a case leaves out keep the defaults of 600 frames, no foliage, no seed and both flags
// off. The seed is read as 32 bits: 4294967295 is 2^32 - 1 and comes back as -1, while 2^32 is
// refused. Frames stop at 1000000000 and foliage at 1000000. Options read before --help are still
// kept.
TEST(SimOptions, ReadsWhatItKnowsAndRefusesTheRest) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    long frames = 600, foliage = 0;
    std::optional<int32_t> seed = std::nullopt;
    bool check = false;
    bool help = false;
  } cases[] = {
      {{}, true},
      {{"--frames", "0"}, true, 0},
      {{"--frames", "36000", "--foliage", "500", "--check"}, true, 36000, 500, std::nullopt, true},
      {{"--seed", "-5"}, true, 600, 0, -5},
      {{"--seed", "4294967295"}, true, 600, 0, -1},
      {{"--input", "a.txt", "--screenshot", "b.png"}, true},
      {{"--help"}, true, 600, 0, std::nullopt, false, true},
      {{"--frames", "5", "--help"}, true, 5, 0, std::nullopt, false, true},
      {{"--frames"}, false},
      {{"--frames", "-1"}, false},
      {{"--frames", "12x"}, false},
      {{"--frames", ""}, false},
      {{"--frames", "1000000001"}, false},
      {{"--seed", "4294967296"}, false},
      {{"--foliage", "1000001"}, false},
      {{"--fast"}, false},
      {{"frames", "10"}, false},
  };
  for (const Case& c : cases) {
    // The program name goes first, as in a real argv, so each case lists only the arguments.
    std::vector<const char*> argv{"quillmoor-sim"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    sim::SimOptions options;
    std::string error;
    const bool ok = sim::parseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
    std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(ok, c.ok) << what << " " << error;
    // A refused command line must still explain itself, in a message that is non-empty and on one
    // line.
    if (!ok) {
      EXPECT_FALSE(error.empty()) << what;
      EXPECT_EQ(error.find('\n'), std::string::npos) << what;
      continue;
    }
    EXPECT_EQ(options.frames, c.frames) << what;
    EXPECT_EQ(options.foliage, c.foliage) << what;
    EXPECT_EQ(options.seed, c.seed) << what;
    EXPECT_EQ(options.check, c.check) << what;
    EXPECT_EQ(options.help, c.help) << what;
  }
}

// Each case breaks the populated world either before beforePass or between the render pass and
// afterPass. The checker must report a failure exactly for the broken worlds. The indices 5, 3 and
// 0 need the populated world to hold at least six objects.
TEST(SimChecks, CatchEachBrokenInvariant) {
  struct Case {
    const char* what;
    std::function<void()> beforePass;  // breaks the world before the pass begins
    std::function<void()> afterPass;   // or the list the pass left
    bool fails;
  } cases[] = {
      {"a sound world", [] {}, [] {}, false},
      {"an object already marked dead", [] { (*worldList)[5]->killMe = 1; }, [] {}, true},
      {"the cloud gone from the list", [] { worldList->pop_back(); }, [] {}, true},
      {"no cloud at all", [] { playerCloud.reset(); }, [] {}, true},
      {"a negative seed budget", [] { seedBudget = -1; }, [] {}, true},
      {"a cell past the picture", [] { (*worldList)[0]->frame = 7; }, [] {}, true},
      {"a cell before the picture", [] { (*worldList)[3]->frameOffset = -1; }, [] {}, true},
      {"the list out of depth order", [] {},
       [] { std::reverse(worldList->begin(), worldList->end()); }, true},
      {"a cell broken during the pass", [] {}, [] { playerCloud->frame = 99; }, true},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    rig.startUpQuickly();
    shell::populateWorld(rig.platform);
    sim::WorldChecker checker;
    c.beforePass();
    // The number handed to beforePass must begin every failure message, as the check below
    // requires.
    checker.beforePass(12);
    TDO::render();
    c.afterPass();
    checker.afterPass();
    EXPECT_EQ(checker.failed(), c.fails) << c.what << ": " << checker.failure();
    if (c.fails) {
      // rfind from position 0 gives 0 only when the message starts with the prefix.
      EXPECT_EQ(checker.failure().rfind("frame 12: ", 0), 0u) << checker.failure();
    }
  }
}

namespace {

// A fresh folder under the system's temporary folder, removed with the object.
struct ScratchFolder {
  std::filesystem::path path;
  // mkdtemp fills in the trailing XXXXXX in the buffer itself and creates the folder, so it is
  // handed the string's own writable data.
  ScratchFolder() {
    std::string name = (std::filesystem::temp_directory_path() / "quillmoor-sim-XXXXXX").string();
    path = mkdtemp(name.data());
  }
  // Removes the folder along with every file the cases wrote into it.
  ~ScratchFolder() { std::filesystem::remove_all(path); }
  std::string file(const std::string& name, const std::string& contents) const {
    // The stream is a temporary that is destroyed at the end of this statement, so the file is
    // flushed and closed before its path is returned.
    std::ofstream(path / name, std::ios::binary) << contents;
    return (path / name).string();
  }
};

}  // namespace

// The size limit is inclusive: exactly kMaxScriptBytes is read, and one byte more is refused.
// /dev/zero never ends, so refusing it shows that reading stops at the limit rather than waiting
// for end of file.
TEST(SimFiles, ScriptsAreReadWholeButNeverAFolderOrAnEndlessStream) {
  ScratchFolder scratch;
  const std::string script = "# a short run\n0 move 10 20\n5 press left\n";
  struct Case {
    std::string path;
    bool ok;
    std::string errorHas;
  } cases[] = {
      {scratch.file("run.txt", script), true, ""},
      {scratch.file("full.txt", std::string(sim::kMaxScriptBytes, '#')), true, ""},
      {scratch.file("over.txt", std::string(sim::kMaxScriptBytes + 1, '#')), false,
       "longer than 16 MiB"},
      {"/dev/zero", false, "longer than 16 MiB"},
      {scratch.path.string(), false, "folder"},
      {(scratch.path / "absent.txt").string(), false, "No such file"},
  };
  for (const Case& c : cases) {
    std::string text, error;
    EXPECT_EQ(sim::readScriptFile(c.path, text, error), c.ok) << c.path << ": " << error;
    // An empty errorHas always matches, since finding an empty string gives 0, so the cases that
    // succeed only need a true result here.
    EXPECT_NE(error.find(c.errorHas), std::string::npos) << c.path << ": " << error;
    if (c.ok) {
      // Every byte of the file must have been read, not just a prefix of it.
      EXPECT_EQ(text.size(), std::filesystem::file_size(c.path)) << c.path;
    }
  }
  std::string text, error;
  ASSERT_TRUE(sim::readScriptFile(scratch.path / "run.txt", text, error));
  EXPECT_EQ(text, script);
}

// checkWritable must accept a new file and an existing one, and refuse a missing folder and a
// folder; error is set exactly when it refuses. Afterwards the trial file is gone and the earlier
// picture is unchanged.
TEST(SimFiles, ScreenshotPathIsTriedWithoutLeavingATrace) {
  ScratchFolder scratch;
  const std::string kept = scratch.file("kept.png", "earlier picture");
  struct Case {
    std::string path;
    bool ok;
  } cases[] = {
      {(scratch.path / "new.png").string(), true},
      {kept, true},
      {(scratch.path / "no-such-folder" / "shot.png").string(), false},
      {scratch.path.string(), false},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(sim::checkWritable(c.path, error), c.ok) << c.path << ": " << error;
    EXPECT_EQ(error.empty(), c.ok) << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.path / "new.png")) << "the trial file is removed";
  std::ifstream in(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier picture");
}

// The real program, as a user starts it: what it prints, how it exits, and
// that a doomed run stops at once (the time limit would end it otherwise).
TEST(SimProgram, HelpAndDoomedRunsEndAtOnceWithAClearWord) {
  const std::string sim = QM_BINARY_DIR "/tools/sim/quillmoor-sim";
  struct Case {
    std::string args;
    int status;
    std::string saysInOutput;
  } cases[] = {
      {"--help", 0, "usage: quillmoor-sim"},
      {"--frames 1000000000 --screenshot /no/such/folder/shot.png", 2,
       "cannot write /no/such/folder/shot.png"},
      {"--frames 1000000000 --input /dev/zero", 2, "longer than 16 MiB"},
      {"--input /", 2, "it is a folder"},
  };
  for (const Case& c : cases) {
    // The dummy drivers let the program run with no display or sound device. The 60-second timeout
    // bounds a run that would otherwise not stop, and stderr is merged into the output so its
    // messages can be searched.
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 " + sim + " " + c.args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    // pclose gives a wait status. A run killed by a signal fails WIFEXITED, and one cut short by
    // timeout exits with timeout's own status, not 2.
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << c.args;
    EXPECT_EQ(WEXITSTATUS(status), c.status) << c.args << "\n" << output;
    EXPECT_NE(output.find(c.saysInOutput), std::string::npos) << c.args << "\n" << output;
  }
}

// The README's grown-meadow picture is what its committed script gives today.
// (SDL's windowless "dummy" driver: the same software renderer as "offscreen",
// without the EGL stack that leaks at exit under the leak checker.)
TEST(SimProgram, ReadmePictureComesFromTheCommittedScript) {
  ScratchFolder scratch;
  const std::string shot = (scratch.path / "grown.png").string();
  const std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") +
                              QM_BINARY_DIR "/tools/sim/quillmoor-sim --seed 5 --frames 2400 " +
                              "--foliage 600 --input " QM_SOURCE_DIR
                              "/tools/sim/grown-meadow.txt " +
                              "--screenshot " + shot + " > /dev/null";
  // std::system gives 0 only when the whole command, writing grown.png into the scratch folder,
  // succeeded.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Reads and decodes a whole PNG. A decode failure is recorded, but whatever was decoded is still
  // returned for the size asserts below.
  auto decode = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    platform::Pixels pixels;
    std::string error;
    EXPECT_TRUE(platform::decodePng(bytes, pixels, error)) << path << ": " << error;
    return pixels;
  };
  const platform::Pixels made = decode(shot);
  const platform::Pixels committed = decode(QM_SOURCE_DIR "/docs/grown-meadow.png");
  // The sizes are asserted first, so the byte comparison only runs on pictures of the same shape.
  ASSERT_EQ(made.width, committed.width);
  ASSERT_EQ(made.height, committed.height);
  // Every RGBA byte must match the committed picture.
  EXPECT_TRUE(made.rgba == committed.rgba)
      << "docs/grown-meadow.png is out of date: rerun the command in README.md";
}
