// Touch, turned into what the game already reads: the pointer, the left button
// and the arrow keys. Plain C++: SdlInput hands it SDL's finger events in canvas
// pixels with their times, so the gesture can be tested without a touch screen.
//
// How a phone player plays:
//   - One finger is the pointer. Where it lands and as it slides, the pointer
//     follows (the cloud steers there, and the screen's edges fly the camera as
//     the mouse's do); while it stays down the button is held (it rains). A
//     tap presses and releases the button, which the input layer keeps until
//     the game has seen it: a tap leaves the title, or plants one flower.
//   - Two fingers fly the camera: the meadow follows them. Drag both right and
//     the meadow slides right (the left arrow), left for the right arrow, down
//     to bring it nearer (the up arrow), up to send it away (the down arrow).
//     The arrow is held while the fingers stay more than kFlyDeadZonePx from
//     where they landed, so a drag held at its end keeps flying and letting go
//     lets the view glide to rest. Maps and photo viewers taught players to
//     drag with their fingers; one finger here already steers, so the drag is
//     the second finger's.
//   - A lifted finger is a pointer that has left the window: the cloud stays
//     where it was left and the edges stop flying the view.
//
// Nothing is planted by a pan. Two fingers never land at the same instant, so
// a lone finger's press waits kPressWaitMs before it counts: a second finger
// within that time makes the touch a pan with no press at all, and a finger
// lifted within it is a tap, pressed and released at once. Once the second
// finger lands, the first one's press is let go, and the fingers left on the
// glass neither steer nor rain until all of them have been lifted.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/input.h"

namespace platform {

class TouchGesture {
 public:
  // How long a lone finger waits before its press counts (a tap counts at once).
  static constexpr uint32_t kPressWaitMs = 100;
  // How far, in canvas pixels along one axis, two fingers travel before they fly the camera.
  static constexpr int kFlyDeadZonePx = 40;

  explicit TouchGesture(Input& input) : input_(input) {}

  // A finger, named by the system's id, touched, moved or left the glass at
  // (x, y) in canvas pixels, at `ms` on the millisecond clock.
  void fingerDown(int64_t finger, int x, int y, uint32_t ms);
  void fingerMoved(int64_t finger, int x, int y);
  void fingerUp(int64_t finger);
  // Called at every query: a lone finger down for kPressWaitMs by `nowMs` presses.
  void settle(uint32_t nowMs);
  // Every finger forgotten, nothing held by touch (the focus went; Input has cleared).
  void forget();

 private:
  enum class Mode {
    kIdle,      // no finger down
    kWaiting,   // one finger down, its press not yet counted
    kPointing,  // one finger down and pressing
    kFlying,    // two fingers have landed: a pan until every finger is up
  };
  struct Finger {
    int64_t id;
    int x, y;
  };

  Finger* find(int64_t finger);
  void startFlying();
  void steerFlight();
  void holdArrow(int key, bool held);
  void releaseArrows();

  Input& input_;
  Mode mode_ = Mode::kIdle;
  std::vector<Finger> fingers_;    // in the order they landed
  uint32_t landedMs_ = 0;          // when the lone finger landed
  int anchorX_ = 0, anchorY_ = 0;  // twice the midpoint of the two flying fingers at landing
  bool arrowHeld_[4] = {};         // left, up, right, down: which arrows touch holds
};

}  // namespace platform
