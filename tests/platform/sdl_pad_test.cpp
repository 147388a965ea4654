// Gamepads as the game sees them, through the real SDL with a virtual pad of
// the standard layout: the mapping, the pointer's speed and dead zone, the
// held Back, and pads plugged in and out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/testing/sdl_events.h"
#include "platform/sdl/testing/virtual_pad.h"
#include "sdl_test_system.h"

using namespace platform;
using platform::testing::PadAxis;
using platform::testing::PadButton;
using platform::testing::VirtualPad;

namespace {

// The two ends of an axis's signed 16-bit range: a stick pushed fully right or down, or a trigger
// pulled all the way in.
constexpr int16_t kFull = 32767;
constexpr int16_t kFullNegative = -32768;

// The real SDL, and an input of its own on a clock moved by hand, so the
// stick's pull and the held Back can be timed exactly.
class SdlPadTest : public ::testing::Test {
 protected:
  // Called before the screen opens, since the dummy driver's window never takes the focus and pads
  // would otherwise go unheard.
  void SetUp() override {
    // The dummy video driver's window never has the focus; pads then speak anyway.
    allowPadsWithoutFocus();
    std::string error;
    system_ = sdltest::openTestSystem(error);
    ASSERT_NE(system_, nullptr) << error;
    // A second input, on the hand-moved clock, separate from the one the system holds, so only
    // this test's calls move time for the stick and for Back.
    input_ = std::make_unique<SdlInput>(clock_);
    input_->keyHit(0);  // takes in whatever opening the window queued
  }
  void TearDown() override { input_.reset(); }
  SdlInput& input() { return *input_; }
  // Takes in what is queued (a pad's arrival: the game opens it then).
  void takeIn() { input().keyDown(0); }
  // Every arrow key and the left button, as the camera and the rain read them.
  std::vector<bool> heldNow() {
    // The order matches each case's `held` list below: left, right, up, down, then the left
    // button.
    return {input().keyDown(kKeyLeft), input().keyDown(kKeyRight), input().keyDown(kKeyUp),
            input().keyDown(kKeyDown), input().mouseDown(kMouseLeft)};
  }
  // Puts the pointer at (x, y) as the mouse would.
  void mouseTo(int x, int y) {
    // The motion is only queued. Asking for mouseX makes the input take it in, so the pointer is
    // really there before the stick moves it.
    pushSdlMouseMotion(x, y);
    input().mouseX();
  }
  // Moves the clock on in frames of 16 ms, asking the pointer at each, as the game does.
  void playFor(uint32_t ms) {
    // The last frame is shorter when ms is not a multiple of 16. For 500 ms that is 31 frames of
    // 16 and one of 4, so the total time is exact.
    for (uint32_t t = 0; t < ms; t += 16) {
      clock_.advance(std::min<uint32_t>(16, ms - t));
      input().mouseX();
    }
  }

  // The clock starts at 5000 ms rather than zero.
  ManualClock clock_{5000};
  std::unique_ptr<SdlSystem> system_;
  std::unique_ptr<SdlInput> input_;
};

}  // namespace

TEST_F(SdlPadTest, ButtonsTriggerAndSticksAreTheButtonAndTheArrows) {
  VirtualPad pad;
  ASSERT_TRUE(pad.pluggedIn());
  takeIn();
  using Act = void (*)(VirtualPad&, bool);
  struct Case {
    const char* what;
    Act act;
    std::vector<bool> held;  // left, right, up, down, left button
  } cases[] = {
      {"A",
       [](VirtualPad& p, bool on) { on ? p.press(PadButton::kA) : p.release(PadButton::kA); },
       {false, false, false, false, true}},
      {"right trigger",
       [](VirtualPad& p, bool on) { p.tilt(PadAxis::kRightTrigger, on ? kFull : 0); },
       {false, false, false, false, true}},
      {"right trigger a quarter in",
       [](VirtualPad& p, bool on) { p.tilt(PadAxis::kRightTrigger, on ? 8000 : 0); },
       {false, false, false, false, false}},
      {"d-pad left",
       [](VirtualPad& p, bool on) {
         on ? p.press(PadButton::kDpadLeft) : p.release(PadButton::kDpadLeft);
       },
       {true, false, false, false, false}},
      {"d-pad right",
       [](VirtualPad& p, bool on) {
         on ? p.press(PadButton::kDpadRight) : p.release(PadButton::kDpadRight);
       },
       {false, true, false, false, false}},
      {"d-pad up",
       [](VirtualPad& p, bool on) {
         on ? p.press(PadButton::kDpadUp) : p.release(PadButton::kDpadUp);
       },
       {false, false, true, false, false}},
      {"d-pad down",
       [](VirtualPad& p, bool on) {
         on ? p.press(PadButton::kDpadDown) : p.release(PadButton::kDpadDown);
       },
       {false, false, false, true, false}},
      {"right stick left",
       [](VirtualPad& p, bool on) { p.tilt(PadAxis::kRightX, on ? kFullNegative : 0); },
       {true, false, false, false, false}},
      {"right stick right",
       [](VirtualPad& p, bool on) { p.tilt(PadAxis::kRightX, on ? kFull : 0); },
       {false, true, false, false, false}},
      {"right stick up",
       [](VirtualPad& p, bool on) { p.tilt(PadAxis::kRightY, on ? kFullNegative : 0); },
       {false, false, true, false, false}},
      {"right stick down",
       [](VirtualPad& p, bool on) { p.tilt(PadAxis::kRightY, on ? kFull : 0); },
       {false, false, false, true, false}},
      {"right stick a little left",
       [](VirtualPad& p, bool on) { p.tilt(PadAxis::kRightX, on ? -10000 : 0); },
       {false, false, false, false, false}},
      {"B",
       [](VirtualPad& p, bool on) { on ? p.press(PadButton::kB) : p.release(PadButton::kB); },
       {false, false, false, false, false}},
      {"left trigger",
       [](VirtualPad& p, bool on) { p.tilt(PadAxis::kLeftTrigger, on ? kFull : 0); },
       {false, false, false, false, false}},
  };
  // Each case presses, checks, then lets go and checks again. The cases can share one pad only
  // because every release brings everything back to nothing held.
  const std::vector<bool> nothing(5, false);
  for (const Case& c : cases) {
    c.act(pad, true);
    EXPECT_EQ(heldNow(), c.held) << c.what << " held";
    c.act(pad, false);
    EXPECT_EQ(heldNow(), nothing) << c.what << " let go";
  }
  // The pad must raise no key hit other than the arrows, which the d-pad and right stick cases hit
  // on purpose and so are skipped here.
  for (int key = 0; key < kKeyCodeCount; ++key) {
    if (key == kKeyLeft || key == kKeyRight || key == kKeyUp || key == kKeyDown) continue;
    EXPECT_EQ(input().keyHit(key), 0) << "key " << key;
  }
}

TEST_F(SdlPadTest, AOrStartLeaveTheTitleAndATapIsNeverLost) {
  VirtualPad pad;
  takeIn();
  pad.press(PadButton::kStart);
  pad.release(PadButton::kStart);
  EXPECT_EQ(input().keyHit(kKeyEnter), 1) << "Start is a start key";
  pad.press(PadButton::kA);
  pad.release(PadButton::kA);
  // The tap lands wholly between two queries. It still shows once as held, and the next query sees
  // it gone.
  EXPECT_TRUE(input().mouseDown(kMouseLeft)) << "A tapped between two queries";
  EXPECT_FALSE(input().mouseDown(kMouseLeft));
}

TEST_F(SdlPadTest, ThePadAndTheMouseHoldTheButtonApart) {
  VirtualPad pad;
  takeIn();
  pushSdlMouseButton(1, true);
  pad.press(PadButton::kA);
  pad.release(PadButton::kA);
  // This first query takes in the mouse press and the pad's tap together. The next one then shows
  // only what is still held.
  input().mouseDown(kMouseLeft);
  EXPECT_TRUE(input().mouseDown(kMouseLeft)) << "the mouse still holds it";
  pad.tilt(PadAxis::kRightTrigger, kFull);
  pushSdlMouseButton(1, false);
  EXPECT_TRUE(input().mouseDown(kMouseLeft)) << "the trigger still holds it";
  pad.tilt(PadAxis::kRightTrigger, 0);
  EXPECT_FALSE(input().mouseDown(kMouseLeft));
  pushSdlKey("Left", true);
  pad.press(PadButton::kDpadLeft);
  pad.release(PadButton::kDpadLeft);
  EXPECT_TRUE(input().keyDown(kKeyLeft)) << "the keyboard still holds the arrow";
  // Lets go of the keyboard's Left so no key stays down when the test ends.
  pushSdlKey("Left", false);
}

TEST_F(SdlPadTest, FullTiltCrossesTheCanvasInASecondPastTheDeadZone) {
  VirtualPad pad;
  takeIn();
  struct Case {
    const char* what;
    int16_t x, y;
    uint32_t ms;
    int fromX, fromY, toX, toY;  // the pointer before and after, give or take a pixel
  } cases[] = {
      {"full right for half a second", kFull, 0, 500, 0, 384, 512, 384},
      {"full right for a second", kFull, 0, 1000, 0, 384, 1023, 384},
      {"full left for a second", kFullNegative, 0, 1000, 1023, 384, 0, 384},
      {"full down for half a second", 0, kFull, 500, 512, 0, 512, 512},
      {"full tilt down and right", 23170, 23170, 500, 100, 100, 462, 462},
      {"in the dead zone", 7000, 0, 1000, 512, 384, 512, 384},
      {"the dead zone diagonally", 5500, 5500, 1000, 512, 384, 512, 384},
      {"half tilt: a third of the speed", 16384, 0, 1000, 100, 384, 441, 384},
      {"past the edge: held at the canvas", kFull, kFull, 2000, 900, 700, 1023, 767},
  };
  for (const Case& c : cases) {
    mouseTo(c.fromX, c.fromY);
    pad.tilt(PadAxis::kLeftX, c.x);
    pad.tilt(PadAxis::kLeftY, c.y);
    // Takes in the tilt before the clock moves, so its time counts from zero.
    input().mouseX();
    playFor(c.ms);
    EXPECT_NEAR(input().mouseX(), c.toX, 1) << c.what;
    EXPECT_NEAR(input().mouseY(), c.toY, 1) << c.what;
    // Centring both axes stops the stick from moving the pointer while the next case places it.
    pad.tilt(PadAxis::kLeftX, 0);
    pad.tilt(PadAxis::kLeftY, 0);
  }
}

TEST_F(SdlPadTest, WhicheverMovedLastSteers) {
  VirtualPad pad;
  takeIn();
  mouseTo(100, 384);
  pad.tilt(PadAxis::kLeftX, kFull);
  input().mouseX();
  playFor(250);
  // 250 ms at 1.024 px per ms is 256 px: 100 + 256 = 356.
  EXPECT_NEAR(input().mouseX(), 356, 1) << "the stick moves the pointer on from the mouse's place";
  pushSdlMouseMotion(800, 600);
  EXPECT_EQ(input().mouseX(), 800) << "the mouse puts it under itself";
  playFor(100);
  // 100 ms more is about 102 px from the mouse's 800. Y stays at 600 because the stick is tilted
  // only along X.
  EXPECT_NEAR(input().mouseX(), 902, 1) << "and the stick, still tilted, moves on from there";
  EXPECT_EQ(input().mouseY(), 600);
  pushSdlPointerLeft();
  playFor(16);
  EXPECT_TRUE(input().pointerInside()) << "a stick's movement is a pointer over the game";
}

TEST_F(SdlPadTest, AStalledGameDoesNotFlingThePointer) {
  VirtualPad pad;
  takeIn();
  mouseTo(0, 384);
  pad.tilt(PadAxis::kLeftX, kFull);
  input().mouseX();
  clock_.advance(3000);
  // One 3000 ms jump is cut to kLongestPointerStepMs of travel, at 1.024 px per ms, starting from
  // x 0.
  EXPECT_NEAR(input().mouseX(), static_cast<int>(kLongestPointerStepMs * 1.024f), 1);
}

TEST_F(SdlPadTest, BackHeldForASecondIsOneEscape) {
  VirtualPad pad;
  takeIn();
  pad.press(PadButton::kBack);
  clock_.advance(200);
  pad.release(PadButton::kBack);
  // This query takes in the press and the release together. The 200 ms hold ends long before
  // kQuitHoldMs.
  EXPECT_EQ(input().keyHit(kKeyEscape), 0) << "a short press";

  pad.press(PadButton::kBack);
  // The press is taken in before the clock moves, so the hold is timed from here and the boundary
  // falls exactly at kQuitHoldMs.
  takeIn();
  clock_.advance(kQuitHoldMs - 1);
  EXPECT_EQ(input().keyHit(kKeyEscape), 0) << "not yet";
  clock_.advance(1);
  EXPECT_EQ(input().keyHit(kKeyEscape), 1) << "held for a second";
  clock_.advance(3000);
  // Holding on long after the escape fired gives no second one. Only a release followed by a new
  // press starts another hold.
  EXPECT_EQ(input().keyHit(kKeyEscape), 0) << "once per hold";
  pad.release(PadButton::kBack);
  pad.press(PadButton::kBack);
  takeIn();
  clock_.advance(kQuitHoldMs);
  EXPECT_EQ(input().keyHit(kKeyEscape), 1) << "held again";
}

TEST_F(SdlPadTest, PadsComeAndGoAtAnyTime) {
  auto first = std::make_unique<VirtualPad>();
  // The pad arrives after the input was created. Taking in the queue opens it before its button is
  // pressed.
  takeIn();
  first->press(PadButton::kA);
  EXPECT_TRUE(input().mouseDown(kMouseLeft)) << "plugged in after the first query";
  first->unplug();
  EXPECT_FALSE(input().mouseDown(kMouseLeft)) << "what an unplugged pad held is let go";

  VirtualPad second, third;
  // Both new pads arrive and are opened before either is used.
  takeIn();
  second.press(PadButton::kDpadUp);
  third.press(PadButton::kDpadUp);
  second.unplug();
  EXPECT_TRUE(input().keyDown(kKeyUp)) << "the other pad still holds it";
  third.release(PadButton::kDpadUp);
  EXPECT_FALSE(input().keyDown(kKeyUp));
}

// A pad already plugged in when the game starts: its arrival went with the
// events dropped as the screen opened.
TEST(SdlPadAtStart, APadPluggedInBeforeTheScreenOpensWorks) {
  allowPadsWithoutFocus();
  std::string error;
  // The system is created with its screen closed, so the pad below plugs in before the window
  // exists.
  auto system = sdltest::createTestSystem(error);
  ASSERT_NE(system, nullptr) << error;
  VirtualPad pad;
  ASSERT_TRUE(system->screen().open(1024, 768, 0, error)) << error;
  // Takes in what the opening left queued before the pad is used.
  system->input().keyDown(0);
  pad.press(PadButton::kA);
  EXPECT_TRUE(system->input().mouseDown(kMouseLeft));
}
