// SDL's events as the game sees them: its key numbers, buttons and pointer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_screen.h"
#include "platform/sdl/sdl_system.h"
#include "platform/sdl/testing/sdl_events.h"
#include "sdl_test_system.h"

using namespace platform;

namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    system_ = sdltest::openTestSystem(error);
    ASSERT_NE(system_, nullptr) << error;
    input().keyHit(0);  // takes in whatever opening the window queued
  }
  // Forwards to the open system's input, so it can only be used after SetUp has succeeded.
  Input& input() { return system_->input(); }
  std::unique_ptr<SdlSystem> system_;
};

}  // namespace

// The game's numbers follow ASCII for Return, Escape, Space, letters and digits, and run 37 to 40
// for the arrows; the keypad's Enter shares Return's 13.
TEST_F(SdlInputTest, KeysArriveAsTheGameNumbersThem) {
  struct Case {
    const char* sdlName;
    int key;
  } cases[] = {
      {"Return", 13}, {"Keypad Enter", 13}, {"Escape", 27}, {"Space", 32}, {"Left", 37}, {"Up", 38},
      {"Right", 39},  {"Down", 40},         {"A", 65},      {"Z", 90},     {"0", 48},    {"9", 57}};
  for (const Case& c : cases) {
    // pushSdlKey reports whether the key name was known, so a misspelt name fails here instead of
    // testing nothing.
    ASSERT_TRUE(pushSdlKey(c.sdlName, true)) << c.sdlName;
    EXPECT_TRUE(input().keyDown(c.key)) << c.sdlName;
    // One press reads as one hit; the release is pushed so that the next case starts with nothing
    // held.
    EXPECT_EQ(input().keyHit(c.key), 1) << c.sdlName;
    pushSdlKey(c.sdlName, false);
    EXPECT_FALSE(input().keyDown(c.key)) << c.sdlName;
  }
}

TEST_F(SdlInputTest, AutoRepeatAndUnmappedKeysCountForNothing) {
  pushSdlKey("Space", true);
  // The third argument marks SDL's auto-repeat presses, and none of the five adds a hit.
  for (int i = 0; i < 5; ++i) pushSdlKey("Space", true, true);
  EXPECT_EQ(input().keyHit(kKeySpace), 1);
  pushSdlKey("F5", true);
  pushSdlKey("Tab", true);
  // F5 and Tab have no game number and the Space hit was already taken, so every code reads zero.
  for (int key = 0; key < kKeyCodeCount; ++key) EXPECT_EQ(input().keyHit(key), 0) << "key " << key;
}

TEST_F(SdlInputTest, MouseButtonsAndPointer) {
  struct Button {
    int sdlButton, gameButton;
  } buttons[] = {{1, 1}, {3, 2}, {2, 3}};  // SDL: 1 left, 2 middle, 3 right
  for (const Button& b : buttons) {
    // The game numbers right as 2 and middle as 3, the reverse of SDL's order.
    pushSdlMouseButton(b.sdlButton, true);
    EXPECT_TRUE(input().mouseDown(b.gameButton)) << "SDL button " << b.sdlButton;
    pushSdlMouseButton(b.sdlButton, false);
    EXPECT_FALSE(input().mouseDown(b.gameButton)) << "SDL button " << b.sdlButton;
  }
  struct Motion {
    int x, y, expectX, expectY;
  } motions[] = {
      {100, 200, 100, 200}, {-5, 900, 0, 767}, {2000, 10, 1023, 10}, {1023, 767, 1023, 767}};
  for (const Motion& m : motions) {
    // Positions are clamped into 1024 x 768: -5 becomes 0, 900 becomes 767 and 2000 becomes 1023.
    pushSdlMouseMotion(m.x, m.y);
    EXPECT_EQ(input().mouseX(), m.expectX) << m.x << "," << m.y;
    EXPECT_EQ(input().mouseY(), m.expectY) << m.x << "," << m.y;
  }
}

TEST_F(SdlInputTest, AClickBetweenTwoQueriesStillReadsDownAtTheFirst) {
  for (int sdlButton : {1, 3}) {
    const int button = sdlButton == 1 ? kMouseLeft : 2;
    pushSdlMouseButton(sdlButton, true);
    pushSdlMouseButton(sdlButton, false);
    // Press and release are both queued; the first query reads the button down, the next one reads
    // the release.
    EXPECT_TRUE(input().mouseDown(button)) << "SDL button " << sdlButton;
    EXPECT_FALSE(input().mouseDown(button)) << "SDL button " << sdlButton;
  }
  pushSdlMouseButton(1, true);
  pushSdlMouseButton(1, false);
  // A focus loss queued after the click discards it before any query reads it.
  pushSdlFocusLost();
  EXPECT_FALSE(input().mouseDown(kMouseLeft)) << "a click before the focus went is forgotten";
}

TEST_F(SdlInputTest, LosingOrRegainingFocusForgetsEverything) {
  struct Case {
    const char* what;
    void (*focusChange)();
  } cases[] = {{"focus lost", pushSdlFocusLost}, {"focus regained", pushSdlFocusGained}};
  for (const Case& c : cases) {
    pushSdlKey("Left", true);
    pushSdlKey("Escape", true);
    pushSdlMouseButton(1, true);
    // A focus change either way clears held keys, held buttons and pending hits alike.
    c.focusChange();
    EXPECT_FALSE(input().keyDown(kKeyLeft)) << c.what;
    EXPECT_FALSE(input().mouseDown(kMouseLeft)) << c.what;
    EXPECT_EQ(input().keyHit(kKeyEscape), 0) << c.what << ": a pending Escape is dropped";
    // Still physically held: the key counts again only once pressed anew.
    pushSdlKey("Left", false);
    pushSdlKey("Escape", false);
    pushSdlMouseButton(1, false);
  }
}

TEST_F(SdlInputTest, PointerIsOutsideFromLeavingOrLosingFocusUntilSeenInsideAgain) {
  struct Case {
    const char* what;
    void (*away)();
    void (*back)();
    bool insideAfterBack;
  } cases[] = {
      {"left, entered", pushSdlPointerLeft, pushSdlPointerEntered, true},
      {"left, moved over the window", pushSdlPointerLeft, [] { pushSdlMouseMotion(600, 400); },
       true},
      {"focus lost, moved over the window", pushSdlFocusLost, [] { pushSdlMouseMotion(600, 400); },
       true},
      {"focus lost, regained with the pointer unseen", pushSdlFocusLost, pushSdlFocusGained, false},
      {"left, focus regained", pushSdlPointerLeft, pushSdlFocusGained, false},
  };
  for (const Case& c : cases) {
    pushSdlMouseMotion(10, 10);
    ASSERT_TRUE(input().pointerInside()) << c.what;
    // Regaining focus alone does not count as seeing the pointer; only motion or an enter event
    // brings it inside again.
    c.away();
    EXPECT_FALSE(input().pointerInside()) << c.what;
    EXPECT_EQ(input().mouseX(), 10) << c.what << ": the last position is kept";
    c.back();
    EXPECT_EQ(input().pointerInside(), c.insideAfterBack) << c.what;
  }
}

TEST_F(SdlInputTest, TheSystemsCloseRequestStandsAndIsNoKey) {
  struct Case {
    const char* what;
    void (*close)();
  } cases[] = {{"SDL_QUIT", pushSdlQuit}, {"the window's close event", pushSdlWindowClose}};
  for (const Case& c : cases) {
    std::string error;
    // The old system is closed before the new one opens, so each case starts with no close
    // request.
    system_.reset();  // a fresh game for each case
    system_ = sdltest::openTestSystem(error);
    ASSERT_NE(system_, nullptr) << error;
    EXPECT_FALSE(input().closeRequested()) << c.what;
    c.close();
    // The focus loss and key press that follow show that neither clears the request and that input
    // carries on.
    pushSdlFocusLost();
    pushSdlKey("Up", true);
    EXPECT_TRUE(input().closeRequested()) << c.what;
    EXPECT_TRUE(input().closeRequested()) << c.what << ": asking again, it still stands";
    EXPECT_EQ(input().keyHit(kKeyUp), 1) << c.what << ": input goes on after a close request";
    EXPECT_EQ(input().keyHit(kKeyEscape), 0) << c.what << ": a close request is no Escape";
    pushSdlKey("Up", false);
  }
}

// The tests' screen opens as a window.
TEST_F(SdlInputTest, AltEnterSwitchesFullScreenAndBackAndIsNoEnter) {
  auto& screen = static_cast<SdlScreen&>(system_->screen());
  ASSERT_FALSE(screen.fullScreen());
  for (bool full : {true, false, true, false}) {
    // The arguments after the name are down, repeat and alt; each Alt+Return press switches full
    // screen once, so the four presses end windowed.
    pushSdlKey("Return", true, false, /*alt=*/true);
    pushSdlKey("Return", false, false, /*alt=*/true);
    EXPECT_EQ(input().keyHit(kKeyEnter), 0) << "Alt+Enter is no Enter";
    EXPECT_EQ(screen.fullScreen(), full);
  }
  int w = 0, h = 0;
  screen.windowSize(w, h);
  // Comparing w * 3 with h * 4 within 4 allows for the window size being rounded.
  EXPECT_NEAR(w * 3, h * 4, 4) << w << "x" << h << ": a 4:3 window";
  EXPECT_LE(w, 1024);
  EXPECT_TRUE(pushSdlKey("Keypad Enter", true, false, /*alt=*/true));
  EXPECT_EQ(input().keyHit(kKeyEnter), 0);
  EXPECT_TRUE(screen.fullScreen()) << "Alt with the keypad's Enter too";
  pushSdlKey("Return", true);
  EXPECT_EQ(input().keyHit(kKeyEnter), 1) << "Enter alone is Enter";
}

TEST_F(SdlInputTest, TheHiddenPointerShowsOnlyOverTheWindowsBars) {
  auto& screen = static_cast<SdlScreen&>(system_->screen());
  screen.hidePointer();
  struct Case {
    int x, y;
    bool shown;
  } windowed[] = {{-20, 300, true}, {500, 300, false}, {1030, 10, true},
                  {512, 800, true}, {0, 0, false},     {1023, 767, false}};
  for (const Case& c : windowed) {
    pushSdlMouseMotion(c.x, c.y);
    // mouseX is called only so the queued motion is taken in before the pointer is checked.
    input().mouseX();
    EXPECT_EQ(screen.pointerShown(), c.shown) << "windowed, at " << c.x << "," << c.y;
  }
  // This press switches to full screen, where the pointer stays hidden wherever it moves.
  pushSdlKey("Return", true, false, /*alt=*/true);
  for (const Case& c : windowed) {
    pushSdlMouseMotion(c.x, c.y);
    input().mouseX();
    EXPECT_FALSE(screen.pointerShown()) << "full screen, at " << c.x << "," << c.y;
  }
}

// What happened before the screen opened is forgotten, even while still
// queued in SDL: a button already held then reads up until pressed again.
TEST_F(SdlInputTest, OpeningTheScreenForgetsWhatCameBefore) {
  pushSdlKey("Escape", true);
  pushSdlKey("Escape", false);
  pushSdlMouseButton(1, true);
  std::string error;
  // The events pushed before this call are still queued, and opening must discard them, so the
  // earlier Escape and the held button leave no trace.
  ASSERT_TRUE(system_->screen().open(1024, 768, 0, error)) << error;
  EXPECT_EQ(input().keyHit(kKeyEscape), 0);
  EXPECT_FALSE(input().mouseDown(kMouseLeft)) << "held before the opening";

  // Releasing a button the input never saw pressed reads as up, and only a new press counts.
  pushSdlMouseButton(1, false);
  EXPECT_FALSE(input().mouseDown(kMouseLeft));
  pushSdlMouseButton(1, true);
  EXPECT_TRUE(input().mouseDown(kMouseLeft)) << "pressed again after the opening";
  pushSdlKey("Z", true);
  EXPECT_EQ(input().keyHit(kKeyZ), 1) << "presses count from the opening on";
}

// Fingers through SDL's own queue: where they land in canvas pixels, and the mouse
// SDL makes up from them, which would otherwise be a second pointer.
TEST_F(SdlInputTest, AFingerIsThePointerAndTheMouseMadeUpFromItIsIgnored) {
  // Finger positions are fractions of the canvas: 0.25 * 1024 gives 256 and 0.75 * 768 gives 576.
  // The extra true marks the mouse events as SDL's copies of the touch, so the position 900,100 is
  // never used.
  pushSdlFinger(FingerEvent::kDown, 5, 0.25f, 0.75f);
  pushSdlMouseMotion(900, 100, true);
  pushSdlMouseButton(1, true, true);
  EXPECT_EQ(input().mouseX(), 256);
  EXPECT_EQ(input().mouseY(), 576);
  EXPECT_FALSE(input().mouseDown(kMouseLeft)) << "the finger's press is still waiting";

  // 1.0 * 1024 would be 1024, one past the canvas, so the position is held to 1023.
  pushSdlFinger(FingerEvent::kMotion, 5, 1.0f, 0.0f);
  EXPECT_EQ(input().mouseX(), 1023) << "the canvas's far edge is its last pixel";
  EXPECT_EQ(input().mouseY(), 0);
  // Only after kPressWaitMs does the held finger become a press; before that it only moves the
  // pointer.
  std::this_thread::sleep_for(std::chrono::milliseconds(TouchGesture::kPressWaitMs + 20));
  EXPECT_TRUE(input().mouseDown(kMouseLeft)) << "held past the wait, the finger presses";

  pushSdlFinger(FingerEvent::kUp, 5, 1.0f, 0.0f);
  EXPECT_FALSE(input().mouseDown(kMouseLeft));
  pushSdlMouseButton(1, false, true);

  // A finger down and up within one wait still reads down at the next query and up at the one
  // after.
  pushSdlFinger(FingerEvent::kDown, 6, 0.5f, 0.5f);
  pushSdlFinger(FingerEvent::kUp, 6, 0.5f, 0.5f);
  EXPECT_TRUE(input().mouseDown(kMouseLeft)) << "a tap between two queries still presses";
  EXPECT_FALSE(input().mouseDown(kMouseLeft));
}

TEST_F(SdlInputTest, TwoFingersFlyTheCameraUntilTheFocusGoes) {
  // Both fingers move 0.1 of the canvas leftwards together, which must hold the game's Right key
  // without pressing the button.
  pushSdlFinger(FingerEvent::kDown, 1, 0.4f, 0.5f);
  pushSdlFinger(FingerEvent::kDown, 2, 0.6f, 0.5f);
  pushSdlFinger(FingerEvent::kMotion, 1, 0.3f, 0.5f);
  pushSdlFinger(FingerEvent::kMotion, 2, 0.5f, 0.5f);
  EXPECT_TRUE(input().keyDown(kKeyRight)) << "dragged left, the meadow slides left";
  EXPECT_FALSE(input().mouseDown(kMouseLeft));
  // Losing focus drops both fingers, so later motion of the same finger ids no longer steers.
  pushSdlFocusLost();
  EXPECT_FALSE(input().keyDown(kKeyRight));
  pushSdlFinger(FingerEvent::kMotion, 1, 0.1f, 0.5f);
  pushSdlFinger(FingerEvent::kMotion, 2, 0.2f, 0.5f);
  EXPECT_FALSE(input().keyDown(kKeyRight)) << "fingers from before the focus went are forgotten";
  pushSdlFinger(FingerEvent::kUp, 1, 0.1f, 0.5f);
  pushSdlFinger(FingerEvent::kUp, 2, 0.2f, 0.5f);
  // Lifting the forgotten fingers and regaining focus produce no press.
  pushSdlFocusGained();
  EXPECT_FALSE(input().mouseDown(kMouseLeft));
}
