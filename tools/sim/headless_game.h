// The game's real start-up on the headless platform: a hand-moved clock,
// silence, the embedded assets and a screen that leaves the title at once.
// The sim and the grown-meadow benchmark both grow their worlds on it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/headless/silent_audio.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "shell/catalogue.h"
#include "shell/population.h"
#include "shell/startup.h"
#include "tools/sim/title_skipping_screen.h"

namespace sim {

struct HeadlessGame {
  explicit HeadlessGame(uint32_t clockStart) : clock(clockStart) {}
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Start-up seeded by `seed` (the clock when none): title, fade, the world's
  // pictures; then the populated meadow and the player's cloud. False with a
  // one-line reason.
  bool start(std::optional<int32_t> seed, std::string& error) {
    shell::registerAssets(resources);
    if (!shell::startUp(platform, error, {seed})) return false;
    shell::populateWorld(platform);
    return true;
  }

  platform::ManualClock clock;
  platform::Input input;
  TitleSkippingScreen screen{clock, input};
  platform::SilentAudio audio;
  platform::Resources resources;
  platform::Platform platform{screen, input, audio, clock, resources};
};

}  // namespace sim
