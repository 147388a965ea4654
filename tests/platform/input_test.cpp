// Key hits, held states and clearing, as the title screen and the frame loop rely on them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/input.h"

namespace {

using platform::Input;

TEST(Input, KeyHitCountsEachPressOnceAndResetsOnlyThatKey) {
  Input input;
  input.pressKey(platform::kKeySpace);
  input.pressKey(platform::kKeySpace);  // auto-repeat while held: not a new press
  input.releaseKey(platform::kKeySpace);
  input.pressKey(platform::kKeySpace);
  input.pressKey(platform::kKeyEscape);

  EXPECT_EQ(input.keyHit(platform::kKeySpace), 2);
  EXPECT_EQ(input.keyHit(platform::kKeySpace), 0) << "the query resets the count";
  EXPECT_EQ(input.keyHit(platform::kKeyEscape), 1) << "another key's count survives the query";
  EXPECT_TRUE(input.keyDown(platform::kKeySpace)) << "a hit query leaves the held state alone";
}

TEST(Input, KeyDownAndMouseDownAreStatesNotCounts) {
  Input input;
  input.pressButton(platform::kMouseLeft);
  EXPECT_TRUE(input.mouseDown(platform::kMouseLeft));
  EXPECT_TRUE(input.mouseDown(platform::kMouseLeft));
  input.releaseButton(platform::kMouseLeft);
  EXPECT_FALSE(input.mouseDown(platform::kMouseLeft));

  input.pressKey(platform::kKeyLeft);
  EXPECT_TRUE(input.keyDown(platform::kKeyLeft));
  EXPECT_TRUE(input.keyDown(platform::kKeyLeft));
  input.releaseKey(platform::kKeyLeft);
  EXPECT_FALSE(input.keyDown(platform::kKeyLeft));
}

// A click shorter than a frame: the button reads down at the first query
// after its press, however soon it was let go, and only there.
TEST(Input, AClickBetweenTwoQueriesStillReadsDownOnce) {
  using Step = void (*)(Input&);
  const Step press = [](Input& in) { in.pressButton(platform::kMouseLeft); };
  const Step release = [](Input& in) { in.releaseButton(platform::kMouseLeft); };
  struct Case {
    const char* what;
    std::vector<Step> before;  // events between two queries
    std::vector<bool> reads;   // what the queries after them answer
  } cases[] = {
      {"press and release", {press, release}, {true, false, false}},
      {"two clicks", {press, release, press, release}, {true, false}},
      {"press, held", {press}, {true, true}},
      {"release alone", {release}, {false}},
  };
  for (const Case& c : cases) {
    Input input;
    for (Step step : c.before) step(input);
    for (size_t i = 0; i < c.reads.size(); ++i)
      EXPECT_EQ(input.mouseDown(platform::kMouseLeft), c.reads[i]) << c.what << ", query " << i;
  }

  Input input;
  input.pressButton(platform::kMouseLeft);
  EXPECT_TRUE(input.mouseDown(platform::kMouseLeft));
  input.releaseButton(platform::kMouseLeft);
  EXPECT_FALSE(input.mouseDown(platform::kMouseLeft)) << "a press already seen is not seen again";
  input.pressButton(2);
  input.releaseButton(2);
  EXPECT_FALSE(input.mouseDown(platform::kMouseLeft)) << "another button's click";
  EXPECT_TRUE(input.mouseDown(2)) << "each button keeps its own click";
  input.pressButton(platform::kMouseLeft);
  input.releaseButton(platform::kMouseLeft);
  input.clear();
  EXPECT_FALSE(input.mouseDown(platform::kMouseLeft)) << "clearing forgets an unseen click";
}

// The keyboard and mouse and a pad hold keys and the button each on their own.
TEST(Input, EachHolderHoldsAndLetsGoOnItsOwn) {
  constexpr auto kPad = Input::kByPad;
  Input input;
  input.pressButton(platform::kMouseLeft);
  input.pressButton(platform::kMouseLeft, kPad);
  input.releaseButton(platform::kMouseLeft, kPad);
  input.mouseDown(platform::kMouseLeft);
  EXPECT_TRUE(input.mouseDown(platform::kMouseLeft)) << "the mouse still holds it";
  input.releaseButton(platform::kMouseLeft);
  EXPECT_FALSE(input.mouseDown(platform::kMouseLeft));

  input.pressKey(platform::kKeyUp, kPad);
  input.pressKey(platform::kKeyUp);
  input.pressKey(platform::kKeyUp, kPad);  // a held pad's press again: auto-repeat
  EXPECT_EQ(input.keyHit(platform::kKeyUp), 2) << "each holder's press is a hit";
  input.releaseKey(platform::kKeyUp);
  EXPECT_TRUE(input.keyDown(platform::kKeyUp)) << "the pad still holds it";
  input.clear();
  EXPECT_FALSE(input.keyDown(platform::kKeyUp)) << "clearing lets every holder go";
}

TEST(Input, ClearForgetsHeldKeysButtonsAndPendingHits) {
  Input input;
  input.pressKey(platform::kKeyEscape);
  input.pressKey(platform::kKeyUp);
  input.pressButton(platform::kMouseLeft);
  input.movePointer(10, 20);
  input.clear();

  EXPECT_EQ(input.keyHit(platform::kKeyEscape), 0);
  EXPECT_FALSE(input.keyDown(platform::kKeyUp));
  EXPECT_FALSE(input.mouseDown(platform::kMouseLeft));
  EXPECT_EQ(input.mouseX(), 10) << "the pointer stays where it was";
  EXPECT_EQ(input.mouseY(), 20);

  // A key still physically held when input was cleared counts again once pressed anew.
  input.pressKey(platform::kKeyUp);
  EXPECT_EQ(input.keyHit(platform::kKeyUp), 1);
}

TEST(Input, OutOfRangeKeysAndButtonsAreIgnoredSafely) {
  Input input;
  for (int key : {-1, platform::kKeyCodeCount, 100000}) {
    input.pressKey(key);
    EXPECT_FALSE(input.keyDown(key)) << key;
    EXPECT_EQ(input.keyHit(key), 0) << key;
  }
  for (int button : {-5, platform::kMouseButtonCount, 99}) {
    input.pressButton(button);
    EXPECT_FALSE(input.mouseDown(button)) << button;
  }
}

// Every query first takes in pending events: a backend's events show in the answer at once.
class ScriptedInput : public Input {
 public:
  int polls = 0;

 protected:
  void pollEvents() override {
    if (polls++ == 0) pressKey(platform::kKeyZ);
  }
};

TEST(Input, EveryQueryTakesInPendingEventsFirst) {
  ScriptedInput input;
  EXPECT_EQ(input.keyHit(platform::kKeyZ), 1);
  input.mouseX();
  input.mouseDown(platform::kMouseLeft);
  input.keyDown(platform::kKeyZ);
  input.pointerInside();
  EXPECT_EQ(input.polls, 5);
}

}  // namespace
