// Rain and chimes on the real shell: plantings under the cloud, the cooldown,
// the chime gap on a wrapping clock, and the rotation of the chime channels.
#include <gtest/gtest.h>

#include "shell/frame_loop.h"
#include "shell/population.h"
#include "shell/rain.h"
#include "shell/startup.h"
#include "shell_rig.h"
#include "world/world.h"

using namespace shelltest;

namespace {

// Start-up and population done; the step is then driven directly.
struct RainRig : ShellRig {
  // Start-up also begins the music, which is why chimes() skips the first recorded play.
  RainRig() {
    startUpQuickly();
    shell::populateWorld(platform);
  }
  // Runs the rain step alone, with no world pass, so the cloud stays where a test put it.
  void step() { shell::rainStep(input, audio, clock); }
  // Plays after the music, which start-up began.
  std::vector<platform::SilentAudio::Play> chimes() const {
    return {audio.plays().begin() + 1, audio.plays().end()};
  }
};

// Flowers in the meadow: only a planting makes one, and none dies in these short runs.
long flowers() {
  long count = 0;
  for (const TDOPtr& object : *worldList) count += object->kind == TDO::KINDFLOWER;
  return count;
}

}  // namespace

TEST(Rain, PlantsAFlowerStraightBelowTheCloud) {
  RainRig rig;
  playerCloud->x = 123.5f;
  playerCloud->y = 300.0f;
  playerCloud->z = -777.25f;
  const size_t before = worldList->size();
  rig.input.pressButton(platform::kMouseLeft);
  rig.step();
  ASSERT_EQ(worldList->size(), before + 1);
  const TDOPtr& flower = worldList->back();
  EXPECT_EQ(flower->kind, TDO::KINDFLOWER);
  EXPECT_EQ(flower, currentFlower);
  EXPECT_EQ(flower->x, 123.5f);
  // The flower stands on the ground at y 0, whatever the cloud's height.
  EXPECT_EQ(flower->y, 0.0f);
  EXPECT_EQ(flower->z, -777.25f);
  // A planting sets the cloud's rainTimer to 30 and starts a 20-step cooldown.
  EXPECT_EQ(playerCloud->rainTimer, 30);
  EXPECT_EQ(shell::rainCooldown, 20);
  EXPECT_EQ(flowers(), 1);
  EXPECT_EQ(rig.chimes().size(), 1u) << "the first planting of a run chimes";
}

TEST(Rain, CooldownSpacesPlantings) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> held;  // [from, to] frames with the button down
    std::vector<int> plantings;
  } cases[] = {
      {"held throughout", {{0, 45}}, {0, 20, 40}},
      {"pressed again during the cooldown", {{0, 0}, {10, 30}}, {0, 20}},
      {"pressed again after the cooldown", {{0, 0}, {26, 26}}, {0, 26}},
      {"never pressed", {}, {}},
  };
  // With a cooldown of 20, holding from frame 0 plants at 0, 20 and 40. A press held from 10 to 30
  // waits for frame 20, the first the cooldown allows. A lone press at 26 plants at once.
  for (const Case& c : cases) {
    RainRig rig;
    std::vector<int> planted;
    for (int frame = 0; frame <= 45; ++frame) {
      bool down = false;
      for (auto [from, to] : c.held) down |= frame >= from && frame <= to;
      // The button state is set every frame, so any frame outside every range is a release.
      down ? rig.input.pressButton(platform::kMouseLeft)
           : rig.input.releaseButton(platform::kMouseLeft);
      const long before = flowers();
      rig.step();
      if (flowers() != before) planted.push_back(frame);
    }
    EXPECT_EQ(planted, c.plantings) << c.what;
  }
}

TEST(Rain, ChimesOnlyWhenTheGapHasPassedOnAWrappingClock) {
  struct Case {
    uint32_t lastChime, now;
    bool chimes;
  } cases[] = {
      {5000, 6969, false},       {5000, 6970, true},
      {0xFFFFFC00u, 945, false},  // across the wrap: 1969 ms
      {0xFFFFFC00u, 946, true},   // 1970 ms
      {7000, 5000, false},        // a clock behind the last chime is not a long gap
  };
  for (const Case& c : cases) {
    RainRig rig;
    // The gap is 1970 ms: 5000 to 6970 chimes and 6969 does not. 0xFFFFFC00 is 1024 short of the
    // wrap, so 945 lies 1969 ms later and 946 lies 1970 ms later in unsigned arithmetic.
    shell::lastChimeTime = c.lastChime;
    rig.clock.set(c.now);
    rig.input.pressButton(platform::kMouseLeft);
    rig.step();
    EXPECT_EQ(flowers(), 1);
    EXPECT_EQ(rig.chimes().size(), c.chimes ? 1u : 0u) << c.lastChime << " -> " << c.now;
    if (c.chimes) {
      // lastChimeTime moves to the clock only when a chime plays.
      EXPECT_EQ(shell::lastChimeTime, c.now);
    }
  }
}

TEST(Rain, NoChimeWithoutAPlanting) {
  RainRig rig;
  for (int i = 0; i < 10; ++i) {
    // Steps are 3000 ms apart, past the gap, yet with no press there is no planting and so no
    // chime.
    rig.clock.advance(3000);
    rig.step();
  }
  EXPECT_TRUE(rig.chimes().empty());
}

TEST(Rain, ChimesRotateOverTheChannelsAndTrailOff) {
  RainRig rig;
  rig.input.pressButton(platform::kMouseLeft);
  const auto& ch = shell::chimeChannels;
  const int kChimes = 13;
  for (int n = 0; n < kChimes; ++n) {
    rig.clock.advance(2000);
    // Clearing the cooldown and moving the clock 2000 ms makes every step both plant and chime.
    shell::rainCooldown = 0;
    rig.step();
    ASSERT_EQ(rig.chimes().size(), static_cast<size_t>(n + 1));
    // The first chime lands on channel index 4, and each later one moves up by one, wrapping after
    // 9; 13 chimes cross the wrap.
    const int newest = (4 + n) % 10;  // 4, 5, ... 9, 0, 1, ...
    const platform::SilentAudio::Play play = rig.chimes().back();
    EXPECT_EQ(play.channel, ch[newest]) << "chime " << n;
    EXPECT_EQ(play.sound, shell::fx1Sound.get());
    EXPECT_FLOAT_EQ(play.volume, 0.3f) << "chime " << n;
    // The previous channel trails at 0.15, the one before it at 0.07, and the third back is
    // silent.
    EXPECT_FLOAT_EQ(rig.audio.volume(ch[(newest + 9) % 10]), 0.15f) << "chime " << n;
    EXPECT_FLOAT_EQ(rig.audio.volume(ch[(newest + 8) % 10]), 0.07f) << "chime " << n;
    EXPECT_FLOAT_EQ(rig.audio.volume(ch[(newest + 7) % 10]), 0.0f) << "chime " << n;
  }
}

TEST(Rain, HeldButtonPlantsEveryTwentiethFrameAndChimesEverySixthPlanting) {
  ShellRig rig;
  rig.startUpQuickly();
  shell::populateWorld(rig.platform);
  std::vector<long> plantFrames, chimeFrames;
  long plantings = 0;
  size_t chimes = 0;
  shell::FrameHooks hooks;
  hooks.beforeFrame = [&](long frame) {
    // A change seen before frame f was made during frame f - 1. The hook also runs before the
    // refused frame 600, so changes made in frame 599 are still caught.
    if (flowers() != plantings) plantFrames.push_back(frame - 1);
    if (rig.audio.plays().size() - 1 != chimes) chimeFrames.push_back(frame - 1);
    plantings = flowers();
    chimes = rig.audio.plays().size() - 1;  // after the music
    if (frame == 0) rig.input.pressButton(platform::kMouseLeft);
    return frame < 600;
  };
  shell::runFrameLoop(rig.platform, hooks);
  ASSERT_EQ(plantFrames.size(), 30u);
  for (size_t i = 0; i < plantFrames.size(); ++i)
    EXPECT_EQ(plantFrames[i], 20 * static_cast<long>(i));
  // At 60 frames a second, six plantings span 120 frames, which is 2000 ms, the first spacing past
  // the 1970 ms gap. Five plantings span about 1667 ms, which is too short.
  ASSERT_EQ(chimeFrames.size(), 5u);
  for (size_t i = 0; i < chimeFrames.size(); ++i)
    EXPECT_EQ(chimeFrames[i], 120 * static_cast<long>(i));
}

// The gap is measured from a clock reading taken after the chime started: a
// play that keeps the mixer busy for a few milliseconds delays the next chime
// by as much.
TEST(Rain, TheChimeGapRunsFromAfterThePlay) {
  constexpr uint32_t kPlayMs = 5;
  struct SlowAudio : platform::SilentAudio {
    platform::ManualClock* clock = nullptr;
    void playSound(const std::shared_ptr<platform::Sound>& sound,
                   platform::Channel channel) override {
      // The play moves the clock 5 ms before it is recorded.
      clock->advance(kPlayMs);
      SilentAudio::playSound(sound, channel);
    }
  } slow;
  RainRig rig;
  slow.clock = &rig.clock;
  for (int i = 0; i <= shell::kChimeChannelCount; ++i) slow.allocChannel();
  rig.input.pressButton(platform::kMouseLeft);
  auto plantAt = [&](uint32_t now) {
    rig.clock.set(now);
    shell::rainCooldown = 0;
    shell::rainStep(rig.input, slow, rig.clock);
  };
  const uint32_t start = rig.clock.millisecs();
  plantAt(start);
  ASSERT_EQ(slow.plays().size(), 1u);
  // The chime time is read after the play, so it is 5 ms past start.
  EXPECT_EQ(shell::lastChimeTime, start + kPlayMs);
  plantAt(start + 1970);
  EXPECT_EQ(slow.plays().size(), 1u) << "1970 ms after the first reading, 1965 after the second";
  // Here 1970 ms have passed since the later reading, so this planting chimes.
  plantAt(start + kPlayMs + 1970);
  EXPECT_EQ(slow.plays().size(), 2u);
}
