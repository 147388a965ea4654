// Start-up on the headless platform: the title screen's exits, the fade, the
// drawing state left behind, the pictures and sounds, and the few failures
// that stop the game from starting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/random.h"
#include "shell/startup.h"
#include "shell_rig.h"
#include "world/world.h"

using namespace shelltest;
using platform::DrawCommand;

namespace {

// Presents in the fade from the title to white; the fade test below pins both this count and its
// alpha steps.
constexpr int kFadeFrames = 34;

// Frames seen while the title shows at full alpha, then frames of the fade, with the fade's alphas
// in the order drawn.
struct TitleRun {
  int titleFrames = 0;
  int fadeFrames = 0;
  std::vector<float> fadeAlphas;
};

// Starts up, calling `act(presents)` after every present; a Space press after
// present `fallbackAt` keeps a title that ignores its input from running forever.
TitleRun runTitle(ShellRig& rig, std::function<void(long)> act, long fallbackAt = 12) {
  TitleRun run;
  // presents is 1 after the first title frame, and the cases below count from there.
  rig.screen.afterFlip = [&](long presents) {
    for (const DrawCommand& c : rig.screen.lastFrame()) {
      if (c.kind != DrawCommand::kImage) continue;
      // Only frames at full alpha before the first fade frame count as title; after that, every
      // image counts as fade, whatever its alpha.
      if (c.state.alpha == 1.0f && run.fadeFrames == 0) {
        ++run.titleFrames;
      } else {
        ++run.fadeFrames;
        run.fadeAlphas.push_back(c.state.alpha);
      }
    }
    // The case acts first, and then the fallback Space arrives regardless. That is why ignored
    // inputs leave exactly fallbackAt title frames.
    if (act) act(presents);
    if (presents == fallbackAt) rig.input.pressKey(platform::kKeySpace);
  };
  std::string error;
  EXPECT_TRUE(shell::startUp(rig.platform, error)) << error;
  // The hook holds run and act by reference, so it is cleared before they go out of scope.
  rig.screen.afterFlip = nullptr;
  return run;
}

// Press and then release, so only the recorded hit can count; the key is no longer down.
void tapKey(platform::Input& input, int key) {
  input.pressKey(key);
  input.releaseKey(key);
}

}  // namespace

// A start input made after present n ends the title with n title frames, so titleFrames equals
// afterPresent for Space, Enter, Z and the held left button. Any other key or button leaves the
// title to the fallback Space after present 12. The button counts while held, so it is pressed and
// never released. The fade runs its full 34 frames in every case.
TEST(Title, EndsOnlyOnTheStartInputsAfterAtLeastOneFrame) {
  enum Act { kTap, kHoldButton };
  struct Case {
    const char* what;
    Act act;
    int code;
    long afterPresent;
    int titleFrames;  // 12 = ignored until the fallback Space
  } cases[] = {
      {"Space", kTap, platform::kKeySpace, 1, 1},
      {"Enter", kTap, platform::kKeyEnter, 2, 2},
      {"Z", kTap, platform::kKeyZ, 3, 3},
      {"left button held", kHoldButton, 1, 1, 1},
      {"Escape", kTap, platform::kKeyEscape, 1, 12},
      {"A", kTap, 65, 1, 12},
      {"an arrow key", kTap, platform::kKeyLeft, 1, 12},
      {"right button", kHoldButton, 2, 1, 12},
      {"middle button", kHoldButton, 3, 1, 12},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    TitleRun run = runTitle(rig, [&](long presents) {
      if (presents != c.afterPresent) return;
      if (c.act == kTap) tapKey(rig.input, c.code);
      else rig.input.pressButton(c.code);
    });
    EXPECT_EQ(run.titleFrames, c.titleFrames) << c.what;
    EXPECT_EQ(run.fadeFrames, kFadeFrames) << c.what;
  }
}

// The first two cases differ only in whether the left button goes down before or after the screen
// opens.
TEST(Title, InputMadeBeforeTheFirstTest) {
  struct Case {
    const char* what;
    bool beforeOpen;  // else after the screen opened, while the sounds load
    int titleFrames;
  } cases[] = {
      // Opening the screen forgets a button already held: it counts as up.
      {"button held before the screen opened", true, 12},
      {"button pressed after the screen opened", false, 1},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    if (c.beforeOpen) rig.input.pressButton(platform::kMouseLeft);
    else rig.screen.afterOpen = [&] { rig.input.pressButton(platform::kMouseLeft); };
    EXPECT_EQ(runTitle(rig, nullptr).titleFrames, c.titleFrames) << c.what;
  }
  ShellRig rig;
  rig.screen.afterOpen = [&] { tapKey(rig.input, platform::kKeyZ); };
  EXPECT_EQ(runTitle(rig, nullptr).titleFrames, 1) << "Z tapped while the sounds load";
}

// The test stops at the first start input that answers yes: the keys after
// it keep their hits.
TEST(Title, AsksTheButtonThenSpaceEnterAndZ) {
  // The taps are made in afterOpen, so all of them are waiting at the title's first check. The
  // title takes only the first start input that answers. With the button held, nothing is taken
  // and all three hits remain. Without it, the first key tapped is taken: e.g. "then Enter" taps
  // Enter and Z, and only Z's hit is left.
  struct Case {
    const char* what;
    bool button;
    std::vector<int> tapped;
    int spaceLeft, enterLeft, zLeft;  // hit counts left once the title has gone
  } cases[] = {
      {"button first", true, {32, 13, 90}, 1, 1, 1},
      {"then Space", false, {32, 13, 90}, 0, 1, 1},
      {"then Enter", false, {13, 90}, 0, 0, 1},
      {"Z last", false, {90}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    rig.screen.afterOpen = [&] {
      if (c.button) rig.input.pressButton(platform::kMouseLeft);
      for (int key : c.tapped) tapKey(rig.input, key);
    };
    // The fallback Space comes after the fade, too late to count here.
    EXPECT_EQ(runTitle(rig, nullptr, 1 + kFadeFrames + 1).titleFrames, 1) << c.what;
    EXPECT_EQ(rig.input.keyHit(platform::kKeySpace), c.spaceLeft) << c.what;
    EXPECT_EQ(rig.input.keyHit(platform::kKeyEnter), c.enterLeft) << c.what;
    EXPECT_EQ(rig.input.keyHit(platform::kKeyZ), c.zLeft) << c.what;
  }
}

// Escape is tapped twice during the title and once during the fade, and all three hits are still
// there after start-up, so neither the title nor the fade uses Escape.
TEST(Title, EscapePressesDuringTheTitleAndTheFadeStayCounted) {
  ShellRig rig;
  // Space after present 12 ends the title; presents 13 to 46 are the fade.
  runTitle(rig, [&](long presents) {
    if (presents == 2 || presents == 5 || presents == 20) tapKey(rig.input, platform::kKeyEscape);
  });
  EXPECT_EQ(rig.input.keyHit(platform::kKeyEscape), 3);
}

// The window closed while the title or its fade shows: start-up stops after
// that frame, with the alpha restored and the world's pictures not loaded.
TEST(Title, ACloseRequestEndsTheTitleOrTheFadeAfterItsFrame) {
  // E.g. Space after present 2 and close after present 6 give title frames at presents 1 and 2 and
  // fade frames at 3 to 6, four in all. The fallback moves to present 100 so it never fires. Every
  // case must end with alpha back at 1 and the first world picture slot still empty.
  struct Case {
    const char* what;
    long spaceAfter;  // 0: never
    long closeAfter;
    int titleFrames, fadeFrames;
  } cases[] = {
      {"on the first title frame", 0, 1, 1, 0},
      {"on the title", 0, 5, 5, 0},
      {"in the fade", 2, 6, 2, 4},
      {"on the fade's last frame", 1, 1 + kFadeFrames, 1, kFadeFrames},
  };
  for (const Case& c : cases) {
    ShellRig rig;
    // The slot is emptied first, so an empty slot afterwards shows start-up stopped before loading
    // the world, not a picture left from an earlier test.
    shell::worldPictureSlots()[0]->reset();
    TitleRun run = runTitle(
        rig,
        [&](long presents) {
          if (presents == c.spaceAfter) tapKey(rig.input, platform::kKeySpace);
          if (presents == c.closeAfter) rig.input.requestClose();
        },
        100);
    EXPECT_EQ(run.titleFrames, c.titleFrames) << c.what;
    EXPECT_EQ(run.fadeFrames, c.fadeFrames) << c.what;
    EXPECT_EQ(rig.screen.state().alpha, 1.0f) << c.what;
    EXPECT_EQ(*shell::worldPictureSlots()[0], nullptr) << c.what << ": the world is not loaded";
  }
}

// A fallback after present 1 gives one title frame and then the fade. Fade frame k, for k from 1
// to 33, has alpha 1 - 0.03k, which makes the 33rd 0.01. The 34th is exactly 0, and the whole run
// presents 1 + 34 times.
TEST(Title, FadesToWhiteInThirtyFourFramesAndRestoresAlpha) {
  ShellRig rig;
  TitleRun run = runTitle(rig, nullptr, 1);
  ASSERT_EQ(run.fadeAlphas.size(), static_cast<size_t>(kFadeFrames));
  for (int k = 1; k < kFadeFrames; ++k)
    EXPECT_NEAR(run.fadeAlphas[k - 1], 1.0 - 0.03 * k, 1e-5) << "fade frame " << k;
  EXPECT_EQ(run.fadeAlphas.back(), 0.0f) << "the last fade frame shows plain white";
  EXPECT_EQ(rig.screen.state().alpha, 1.0f);
  EXPECT_EQ(rig.screen.presents(), 1 + kFadeFrames);
}

// Enter after present 3 gives three title frames and then 34 fade frames. Each of these 37 frames
// is a clear followed by one title image at the origin, cell 0, scaled four times. The handle at
// 128, 96 is what places the picture's centre on that point.
TEST(Title, EveryTitleAndFadeFrameIsTheCentredPictureAtFourTimesOverWhite) {
  ShellRig rig;
  std::vector<std::vector<DrawCommand>> frames;
  rig.screen.afterFlip = [&](long presents) {
    frames.push_back(rig.screen.lastFrame());
    if (presents == 3) tapKey(rig.input, platform::kKeyEnter);
  };
  std::string error;
  ASSERT_TRUE(shell::startUp(rig.platform, error)) << error;
  ASSERT_EQ(frames.size(), 3u + kFadeFrames);
  for (const auto& frame : frames) {
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].kind, DrawCommand::kCls);
    EXPECT_EQ(frame[0].state.clsColor.r + frame[0].state.clsColor.g + frame[0].state.clsColor.b,
              765);
    const DrawCommand& title = frame[1];
    EXPECT_EQ(title.kind, DrawCommand::kImage);
    EXPECT_EQ(title.image, shell::titleImage.get());
    EXPECT_EQ(title.frame, 0);
    EXPECT_EQ(title.x, 0.0f);
    EXPECT_EQ(title.y, 0.0f);
    EXPECT_EQ(title.state.scaleX, 4.0f);
    EXPECT_EQ(title.state.scaleY, 4.0f);
  }
  EXPECT_EQ(shell::titleImage->handleX(), 128.0f);
  EXPECT_EQ(shell::titleImage->handleY(), 96.0f);
}

// Start-up must leave a titled 1024 by 768 screen with the pointer hidden and the origin at its
// centre. It must also leave alpha blending at full alpha, 4x scale, an untinted draw colour, the
// clear colour 240, 60, 150 and mipmapped images by default.
TEST(Startup, LeavesTheDrawingStateTheGameReliesOn) {
  ShellRig rig;
  rig.startUpQuickly();
  const platform::DrawState& s = rig.screen.state();
  EXPECT_EQ(rig.screen.title(), "Quillmoor");
  EXPECT_TRUE(rig.screen.pointerHidden());
  EXPECT_EQ(rig.screen.width(), 1024);
  EXPECT_EQ(rig.screen.height(), 768);
  EXPECT_EQ(s.originX, 512.0f);
  EXPECT_EQ(s.originY, 384.0f);
  EXPECT_EQ(s.blend, platform::kBlendAlpha);
  EXPECT_EQ(s.alpha, 1.0f);
  EXPECT_EQ(s.scaleX, 4.0f);
  EXPECT_EQ(s.scaleY, 4.0f);
  EXPECT_EQ(s.color.r + s.color.g + s.color.b, 765);
  EXPECT_EQ(s.clsColor.r, 240);
  EXPECT_EQ(s.clsColor.g, 60);
  EXPECT_EQ(s.clsColor.b, 150);
  EXPECT_EQ(platform::autoImageFlags(), platform::kImageMipmapped);
}

// Only the looping music plays during start-up, and fx1 is loaded but does not loop. Each chime
// channel is checked against the music's channel and every chime channel before it, so no two can
// share a channel.
TEST(Startup, StartsTheMusicAndKeepsTenIdleChimeChannels) {
  ShellRig rig;
  rig.startUpQuickly();
  ASSERT_EQ(rig.audio.plays().size(), 1u) << "only the music plays during start-up";
  const auto& music = rig.audio.plays()[0];
  EXPECT_EQ(music.sound, shell::track1Sound.get());
  EXPECT_TRUE(shell::track1Sound->loops());
  ASSERT_TRUE(shell::fx1Sound);
  EXPECT_FALSE(shell::fx1Sound->loops());
  std::vector<platform::Channel> seen{music.channel};
  for (platform::Channel c : shell::chimeChannels) {
    EXPECT_EQ(std::count(seen.begin(), seen.end(), c), 0) << "channel " << c << " is shared";
    seen.push_back(c);
  }
}

// Each world picture's cell grid, cell size and handle are pinned exactly, and each is loaded
// mipmapped.
TEST(Startup, LoadsTheWorldPicturesWithTheirGridsAndHandles) {
  ShellRig rig;
  rig.startUpQuickly();
  struct Case {
    const char* name;
    const std::shared_ptr<platform::Image>& image;
    int frames, width, height;
    float handleX, handleY;
  } cases[] = {
      {"bee", beeImage, 7, 4, 3, 2, 2},
      {"bee2", bee2Image, 1, 16, 12, 8, 12},
      {"seed", seedImage, 1, 1, 1, 0, 0},
      {"cloud", cloudImage, 4, 18, 24, 9, 24},
      {"flower01", flower01Image, 8, 9, 18, 4, 18},
      {"flower02", flower02Image, 8, 9, 18, 4, 18},
      {"flower03", flower03Image, 8, 9, 18, 4, 18},
      {"flower04", flower04Image, 8, 9, 18, 4, 18},
      {"tree2", tree2Image, 112, 46, 62, 23, 62},
      {"grass", grassImage, 8, 11, 8, 6, 8},
      {"bush", bushImage, 10, 21, 12, 10, 12},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.image) << c.name;
    EXPECT_EQ(c.image->frameCount(), c.frames) << c.name;
    EXPECT_EQ(c.image->frameWidth(), c.width) << c.name;
    EXPECT_EQ(c.image->frameHeight(), c.height) << c.name;
    EXPECT_EQ(c.image->handleX(), c.handleX) << c.name;
    EXPECT_EQ(c.image->handleY(), c.handleY) << c.name;
    EXPECT_EQ(c.image->flags(), platform::kImageMipmapped) << c.name;
  }
}

// The clock reading has its top bit dropped before seeding, and a result the generator cannot hold
// falls back to 4660. 0xFFFFFFFF becomes 2^31 - 1 and 0x80000000 becomes 0, and both fall back. A
// given seed replaces the clock entirely. Space after every present ends the title at once.
TEST(Startup, SeedsTheRandomServiceFromTheClockOrTheGivenSeed) {
  struct Case {
    uint32_t clock;
    std::optional<int32_t> seed;
    int32_t state;
  } cases[] = {
      {ShellRig::kClockStart, std::nullopt, static_cast<int32_t>(ShellRig::kClockStart)},
      {ShellRig::kClockStart, 777, 777},
      // After 24.8 days of uptime the clock reads negative: its top bit is dropped.
      {0x80001234u, std::nullopt, 0x1234},
      {0xFFFFFFFFu, std::nullopt, 4660},  // 2^31 - 1 is no state of the generator
      {0x80000000u, std::nullopt, 4660},  // nor is 0
  };
  for (const Case& c : cases) {
    ShellRig rig;
    rig.clock.set(c.clock);
    rig.screen.afterFlip = [&](long) { tapKey(rig.input, platform::kKeySpace); };
    std::string error;
    ASSERT_TRUE(shell::startUp(rig.platform, error, {c.seed})) << error;
    EXPECT_EQ(platform::randomState(), c.state);
  }
}

// Each case turns one asset into four bytes that decode as nothing. Start-up must fail, and its
// error must name that file. Space after every present lets start-up get past the title, so assets
// loaded after it are reached too.
TEST(Startup, ReportsWhatStopsTheGameFromStarting) {
  struct Case {
    const char* file;  // replaced by bytes that decode as nothing
  } cases[] = {{"title.png"}, {"fx1.ogg"}, {"track1.ogg"}, {"cloud.png"}, {"bush.png"}};
  for (const Case& c : cases) {
    StandInAssets assets;
    assets.replace(c.file, {'n', 'o', 'p', 'e'});
    ShellRig rig(assets);
    rig.screen.afterFlip = [&](long) { tapKey(rig.input, platform::kKeySpace); };
    std::string error;
    EXPECT_FALSE(shell::startUp(rig.platform, error)) << c.file;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
  }
}

TEST(Startup, ReportsAScreenThatDoesNotOpen) {
  // A screen whose open always fails; the rest of the platform is the rig's.
  struct ClosedScreen : HookedScreen {
    using HookedScreen::HookedScreen;
    bool open(int, int, int, std::string& error) override {
      error = "no display found";
      return false;
    }
  };
  ShellRig rig;
  ClosedScreen closed(rig.clock, rig.input);
  platform::Platform p{closed, rig.input, rig.audio, rig.clock, rig.resources};
  std::string error;
  EXPECT_FALSE(shell::startUp(p, error));
  EXPECT_EQ(error, "no display found");
  // Nothing may be presented once the screen has failed to open.
  EXPECT_EQ(closed.presents(), 0);
}

namespace {

// A platform that writes down, in order, what start-up asks of the screen,
// the audio and the clock. The clock moves on by 1 ms at every reading, so
// the seed tells which reading it came from.
struct JournalRig {
  struct Screen : HookedScreen {
    Screen(platform::Clock& clock, platform::Input& input, std::vector<std::string>& log)
        : HookedScreen(clock, input), log_(log) {}
    void setTitle(std::string_view title) override {
      log_.push_back("title " + std::string(title));
      HookedScreen::setTitle(title);
    }
    bool open(int w, int h, int depth, std::string& error) override {
      log_.push_back("open " + std::to_string(w) + "x" + std::to_string(h) + "x" +
                     std::to_string(depth));
      // The log keeps the size asked for, but the screen opens at openWidth and openHeight when
      // they are set, so a test can hand start-up a canvas of another size.
      return HookedScreen::open(openWidth ? openWidth : w, openHeight ? openHeight : h, depth,
                                error);
    }
    void hidePointer() override {
      log_.push_back("hide pointer");
      HookedScreen::hidePointer();
    }
    void cls() override {
      log_.push_back("cls");
      HookedScreen::cls();
    }
    int openWidth = 0, openHeight = 0;  // a canvas other than the one asked for
    std::vector<std::string>& log_;
  };
  struct Audio : platform::SilentAudio {
    explicit Audio(std::vector<std::string>& log) : log_(log) {}
    // Logs the channel number the silent audio handed out, in the order it was asked for.
    platform::Channel allocChannel() override {
      const platform::Channel channel = SilentAudio::allocChannel();
      log_.push_back("channel " + std::to_string(channel));
      return channel;
    }
    void playSound(const std::shared_ptr<platform::Sound>& sound,
                   platform::Channel channel) override {
      // "loop" marks a looping sound such as the music, and "play" marks any other.
      log_.push_back(std::string(sound->loops() ? "loop" : "play") + " on " +
                     std::to_string(channel));
      SilentAudio::playSound(sound, channel);
    }
    std::vector<std::string>& log_;
  };
  struct Clock : platform::ManualClock {
    Clock(uint32_t start, std::vector<std::string>& log) : ManualClock(start), log_(log) {}
    // Returns the reading taken before advancing, so the logged value is exactly what start-up was
    // given.
    uint32_t millisecs() override {
      const uint32_t now = ManualClock::millisecs();
      log_.push_back("clock " + std::to_string(now));
      advance(1);
      return now;
    }
    std::vector<std::string>& log_;
  };

  // Recording is turned on so lastFrame holds the first title frame. Space after every present
  // ends the title after that frame.
  JournalRig() {
    screen.setRecording(true);
    screen.afterFlip = [this](long presents) {
      if (presents == 1) firstTitleFrame = screen.lastFrame();
      tapKey(base.input, platform::kKeySpace);
    };
  }
  bool startUp() {
    std::string error;
    const bool started = shell::startUp(platform, error);
    EXPECT_TRUE(started) << error;
    return started;
  }
  // The journal up to the first clear, without the clock's readings.
  std::vector<std::string> callsBeforeTheTitle() const {
    std::vector<std::string> calls;
    for (const std::string& entry : log) {
      // Stops at the first clear, which belongs to the first title frame. Clock readings are
      // dropped because their values depend on how many readings came before.
      if (entry == "cls") break;
      if (entry.rfind("clock ", 0) != 0) calls.push_back(entry);
    }
    return calls;
  }

  // Members are built in declaration order: log comes before the clock, screen and audio that keep
  // references to it, and base before the screen that takes base.input.
  ShellRig base;
  std::vector<std::string> log;
  std::vector<DrawCommand> firstTitleFrame;
  Clock clock{ShellRig::kClockStart, log};
  Screen screen{clock, base.input, log};
  Audio audio{log};
  // The journal's screen, audio and clock stand in for the rig's, while input and resources come
  // from base.
  platform::Platform platform{screen, base.input, audio, clock, base.resources};
};

}  // namespace

// Before the title is first drawn, the window title must be set before the screen opens. The
// music's channel must be allocated and its loop started before the ten chime channels are
// allocated.
TEST(Startup, TakesItsStepsInOrder) {
  JournalRig rig;
  ASSERT_TRUE(rig.startUp());
  const std::vector<std::string> expected = {
      "title Quillmoor",  // before the screen opens, so the window carries it
      "open 1024x768x32", "hide pointer", "channel 0",
      "loop on 0",  // the music, before the title is first drawn
      "channel 1",        "channel 2",    "channel 3", "channel 4", "channel 5",
      "channel 6",        "channel 7",    "channel 8", "channel 9", "channel 10",
  };
  EXPECT_EQ(rig.callsBeforeTheTitle(), expected);
  // Chime channel i is the one allocated right after i, following the music's channel 0.
  for (int i = 0; i < shell::kChimeChannelCount; ++i)
    EXPECT_EQ(shell::chimeChannels[i], i + 1) << "chime channels are kept in the order allocated";

  // The seed is the one clock reading taken after the channels and before the title.
  const auto lastChannel = std::find(rig.log.begin(), rig.log.end(), "channel 10");
  const auto firstClear = std::find(lastChannel, rig.log.end(), "cls");
  // A distance of 2 leaves exactly one entry between the last channel and the first clear. It must
  // be the clock reading that seeded the generator: "clock N" with randomState() equal to N.
  ASSERT_EQ(std::distance(lastChannel, firstClear), 2);
  EXPECT_EQ(*(lastChannel + 1), "clock " + std::to_string(platform::randomState()));

  // The title's draw state on its first frame shows the drawing defaults are already in place when
  // the title is first drawn.
  EXPECT_EQ(shell::titleImage->flags(), platform::kImageMipmapped);
  ASSERT_EQ(rig.firstTitleFrame.size(), 2u);
  const platform::DrawState& title = rig.firstTitleFrame[1].state;
  EXPECT_EQ(title.blend, platform::kBlendAlpha);
  EXPECT_EQ(title.originX, 512.0f);
  EXPECT_EQ(title.originY, 384.0f);
  EXPECT_EQ(title.alpha, 1.0f);
  EXPECT_EQ(title.color.r + title.color.g + title.color.b, 765) << "drawn untinted";
}

// The origin is half the canvas rounded down: 1025 by 769 gives 512 and 384, and 1023 by 767 gives
// 511 and 383.
TEST(Startup, OriginIsTheCanvasSizeHalvedAsWholeNumbers) {
  struct Case {
    int width, height;
    float originX, originY;
  } cases[] = {
      {1024, 768, 512.0f, 384.0f}, {1025, 769, 512.0f, 384.0f}, {1023, 767, 511.0f, 383.0f}};
  for (const Case& c : cases) {
    JournalRig rig;
    rig.screen.openWidth = c.width;
    rig.screen.openHeight = c.height;
    ASSERT_TRUE(rig.startUp());
    EXPECT_EQ(rig.screen.state().originX, c.originX) << c.width;
    EXPECT_EQ(rig.screen.state().originY, c.originY) << c.height;
  }
}

// tree.png is replaced by bytes that are not a PNG. It must still be found among the resources,
// and start-up must still succeed, which it could not if it decoded the file.
TEST(Startup, CarriesTreePngWithoutEverOpeningIt) {
  StandInAssets assets;
  assets.replace("tree.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  ShellRig rig(assets);
  ASSERT_TRUE(rig.resources.open("tree.png")) << "registered like the others";
  rig.startUpQuickly();  // would fail had it tried to decode tree.png
}
