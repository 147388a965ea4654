// Touch as the game reads it: one finger the pointer and the button, two the camera's arrows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/sdl/touch.h"

using namespace platform;

namespace {

constexpr uint32_t kWait = TouchGesture::kPressWaitMs;
constexpr int kZone = TouchGesture::kFlyDeadZonePx;

struct TouchRig {
  Input input;
  TouchGesture touch{input};

  std::string arrows() {
    std::string held;
    if (input.keyDown(kKeyLeft)) held += "L";
    if (input.keyDown(kKeyUp)) held += "U";
    if (input.keyDown(kKeyRight)) held += "R";
    if (input.keyDown(kKeyDown)) held += "D";
    return held;
  }
  bool button() { return input.mouseDown(kMouseLeft); }
};

TEST(Touch, OneFingerHeldIsThePointerAndPressesOnceItHasWaited) {
  TouchRig rig;
  rig.touch.fingerDown(7, 300, 500, 1000);
  EXPECT_EQ(rig.input.mouseX(), 300);
  EXPECT_EQ(rig.input.mouseY(), 500);
  EXPECT_TRUE(rig.input.pointerInside());
  rig.touch.settle(1000 + kWait - 1);
  EXPECT_FALSE(rig.button()) << "a lone finger's press waits to see whether a second follows";

  rig.touch.fingerMoved(7, 320, 480);
  rig.touch.settle(1000 + kWait);
  EXPECT_TRUE(rig.button());
  EXPECT_EQ(rig.input.mouseX(), 320) << "the pointer follows the finger";
  rig.touch.fingerMoved(7, 900, 700);
  EXPECT_EQ(rig.input.mouseX(), 900);
  EXPECT_EQ(rig.input.mouseY(), 700);
  EXPECT_TRUE(rig.button()) << "held while the finger slides";
  EXPECT_EQ(rig.arrows(), "") << "one finger flies nothing by itself";

  rig.touch.fingerUp(7);
  EXPECT_FALSE(rig.button());
  EXPECT_FALSE(rig.input.pointerInside()) << "a lifted finger is a pointer gone from the window";
  EXPECT_EQ(rig.input.mouseX(), 900) << "the cloud stays where the finger left it";
}

TEST(Touch, ATapIsAPressTheGameSeesOnce) {
  TouchRig rig;
  rig.touch.fingerDown(1, 512, 384, 50);
  rig.touch.settle(60);
  rig.touch.fingerUp(1);
  EXPECT_TRUE(rig.button()) << "pressed and released between two queries, still seen";
  EXPECT_FALSE(rig.button()) << "and seen only once";

  // A tap lifted after its press counted is the same press, seen once.
  rig.touch.fingerDown(2, 512, 384, 500);
  rig.touch.settle(500 + kWait);
  rig.touch.fingerUp(2);
  EXPECT_TRUE(rig.button());
  EXPECT_FALSE(rig.button());
}

TEST(Touch, TheLoneFingersWaitIsMeasuredAcrossTheClocksWrap) {
  TouchRig rig;
  const uint32_t landed = 0xFFFFFFF0u;
  rig.touch.fingerDown(1, 10, 10, landed);
  rig.touch.settle(landed + kWait - 1);  // wraps past zero
  EXPECT_FALSE(rig.button());
  rig.touch.settle(landed + kWait);
  EXPECT_TRUE(rig.button());
}

// Two fingers put down one after the other: nothing planted, whenever the second comes.
TEST(Touch, ASecondFingerTurnsTheTouchIntoAPanThatNeverPresses) {
  struct Case {
    const char* what;
    uint32_t secondAfterMs;
  } cases[] = {{"within the wait", kWait / 2}, {"after the press counted", kWait + 200}};
  for (const Case& c : cases) {
    TouchRig rig;
    rig.touch.fingerDown(1, 100, 600, 0);
    rig.touch.settle(c.secondAfterMs);
    // The game looks every frame: a press that counted has been seen by now.
    EXPECT_EQ(rig.button(), c.secondAfterMs >= kWait) << c.what;
    rig.touch.fingerDown(2, 200, 600, c.secondAfterMs);
    EXPECT_FALSE(rig.button()) << c.what;
    EXPECT_FALSE(rig.input.pointerInside()) << c.what << ": no edge flies the view during a pan";
    for (uint32_t t = c.secondAfterMs; t < 2000; t += 16) {
      rig.touch.settle(t);
      EXPECT_FALSE(rig.button()) << c.what << " at " << t << " ms";
    }
    // The fingers left after the pan neither steer nor rain until all are up.
    rig.touch.fingerUp(2);
    rig.touch.fingerMoved(1, 800, 100);
    rig.touch.settle(5000);
    EXPECT_FALSE(rig.button()) << c.what;
    EXPECT_EQ(rig.input.mouseX(), 100) << c.what << ": the pointer stays where the pan began";
    rig.touch.fingerUp(1);
    EXPECT_FALSE(rig.button()) << c.what << ": lifting the last finger is no tap";

    rig.touch.fingerDown(3, 700, 650, 6000);
    rig.touch.settle(6000 + kWait);
    EXPECT_TRUE(rig.button()) << c.what << ": a finger after the pan is the pointer again";
    EXPECT_EQ(rig.input.mouseX(), 700) << c.what;
  }
}

// The meadow follows two fingers: the arrows held for each drag of both from where they landed.
TEST(Touch, TwoFingersDraggedFlyTheCameraAsTheArrowsDo) {
  struct Case {
    int dx, dy;
    const char* arrows;
  } cases[] = {
      {kZone + 1, 0, "L"},  {-kZone - 1, 0, "R"},         {0, kZone + 1, "U"},
      {0, -kZone - 1, "D"}, {kZone, -kZone, ""},          {kZone + 20, kZone + 20, "LU"},
      {-90, -90, "RD"},     {kZone + 1, -kZone + 5, "L"},
  };
  for (const Case& c : cases) {
    TouchRig rig;
    rig.touch.fingerDown(10, 400, 400, 0);
    rig.touch.fingerDown(11, 600, 420, 30);
    EXPECT_EQ(rig.arrows(), "") << "fingers just landed";
    // Both fingers travel; the flight follows their midpoint.
    rig.touch.fingerMoved(10, 400 + c.dx, 400 + c.dy);
    rig.touch.fingerMoved(11, 600 + c.dx, 420 + c.dy);
    EXPECT_EQ(rig.arrows(), c.arrows) << c.dx << "," << c.dy;
    rig.touch.settle(5000);
    EXPECT_EQ(rig.arrows(), c.arrows) << c.dx << "," << c.dy << ": held while the drag is held";
    rig.touch.fingerMoved(10, 400, 400);
    rig.touch.fingerMoved(11, 600, 420);
    EXPECT_EQ(rig.arrows(), "") << c.dx << "," << c.dy << ": back where they landed";
    rig.touch.fingerMoved(10, 400 + c.dx, 400 + c.dy);
    rig.touch.fingerMoved(11, 600 + c.dx, 420 + c.dy);
    rig.touch.fingerUp(11);
    EXPECT_EQ(rig.arrows(), "") << c.dx << "," << c.dy << ": one finger left flies nothing";
    rig.touch.fingerUp(10);
    EXPECT_EQ(rig.arrows(), "");
    EXPECT_FALSE(rig.button());
  }
}

TEST(Touch, ANewPairFliesFromWhereItLanded) {
  TouchRig rig;
  rig.touch.fingerDown(1, 400, 400, 0);
  rig.touch.fingerDown(2, 500, 400, 10);
  rig.touch.fingerUp(2);
  rig.touch.fingerDown(3, 900, 100, 500);  // far from where finger 2 was
  EXPECT_EQ(rig.arrows(), "") << "the new pair's landing is its anchor";
  rig.touch.fingerMoved(3, 900 + 2 * kZone + 10, 100);
  EXPECT_EQ(rig.arrows(), "L") << "the midpoint moved by half the one finger's travel";

  // A third finger changes nothing; the pair flies on.
  rig.touch.fingerDown(4, 10, 10, 600);
  rig.touch.fingerMoved(4, 1000, 700);
  EXPECT_EQ(rig.arrows(), "L");
  // One of the pair lifted: the third finger joins the pair, anchored where it is.
  rig.touch.fingerUp(1);
  EXPECT_EQ(rig.arrows(), "");
}

TEST(Touch, ForgettingLetsGoOfTouchAloneAndIgnoresFingersItNoLongerKnows) {
  TouchRig rig;
  rig.touch.fingerDown(1, 400, 400, 0);
  rig.touch.fingerDown(2, 500, 400, 10);
  rig.touch.fingerMoved(1, 400, 500);
  rig.touch.fingerMoved(2, 500, 500);
  ASSERT_EQ(rig.arrows(), "U");
  rig.touch.forget();
  EXPECT_EQ(rig.arrows(), "");
  rig.touch.fingerMoved(1, 0, 0);
  rig.touch.fingerUp(1);
  rig.touch.fingerUp(2);
  EXPECT_FALSE(rig.button()) << "an unknown finger's lift is no tap";
  EXPECT_EQ(rig.input.mouseX(), 400) << "an unknown finger steers nothing";

  // What the keyboard and mouse hold, touch never lets go of: not even a pan
  // that flew the same way, nor a finger lifted while the mouse's button is down.
  rig.input.pressKey(kKeyRight);
  rig.input.pressButton(kMouseLeft);
  rig.touch.fingerDown(5, 400, 400, 100);
  rig.touch.fingerDown(6, 500, 400, 110);
  rig.touch.fingerMoved(5, 300, 400);
  rig.touch.fingerMoved(6, 400, 400);
  ASSERT_EQ(rig.arrows(), "R");
  rig.touch.fingerUp(5);
  rig.touch.fingerUp(6);
  EXPECT_EQ(rig.arrows(), "R");
  rig.touch.fingerDown(7, 400, 400, 200);
  rig.touch.fingerUp(7);
  EXPECT_TRUE(rig.button());
  EXPECT_TRUE(rig.button()) << "the mouse still holds it";
}

}  // namespace
