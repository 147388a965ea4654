#include "platform/sdl/touch.h"

#include <algorithm>

namespace platform {
namespace {

// The arrows in the order of TouchGesture::arrowHeld_.
constexpr int kArrows[4] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown};

int arrowIndex(int key) {
  return static_cast<int>(std::find(std::begin(kArrows), std::end(kArrows), key) - kArrows);
}

}  // namespace

TouchGesture::Finger* TouchGesture::find(int64_t finger) {
  for (Finger& f : fingers_)
    if (f.id == finger) return &f;
  return nullptr;
}

void TouchGesture::fingerDown(int64_t finger, int x, int y, uint32_t ms) {
  if (find(finger)) return;  // a finger cannot land twice; keep the first
  fingers_.push_back({finger, x, y});
  switch (mode_) {
    case Mode::kIdle:
      mode_ = Mode::kWaiting;
      landedMs_ = ms;
      input_.movePointer(x, y);
      break;
    case Mode::kWaiting:
    case Mode::kPointing: startFlying(); break;
    case Mode::kFlying:
      // A finger back on the glass beside one still there: a new pair, a new anchor.
      if (fingers_.size() == 2) startFlying();
      break;
  }
}

void TouchGesture::fingerMoved(int64_t finger, int x, int y) {
  Finger* f = find(finger);
  if (!f) return;
  f->x = x;
  f->y = y;
  if (mode_ == Mode::kFlying) {
    steerFlight();
  } else {
    input_.movePointer(x, y);
  }
}

void TouchGesture::fingerUp(int64_t finger) {
  Finger* f = find(finger);
  if (!f) return;
  const bool wasLeading = f - fingers_.data() < 2;
  fingers_.erase(fingers_.begin() + (f - fingers_.data()));
  switch (mode_) {
    case Mode::kIdle: break;
    case Mode::kWaiting:
      // A tap: pressed and released between two queries, kept until the game looks.
      input_.pressButton(kMouseLeft, Input::kByTouch);
      [[fallthrough]];
    case Mode::kPointing:
      input_.releaseButton(kMouseLeft, Input::kByTouch);
      input_.pointerLeft();
      mode_ = Mode::kIdle;
      break;
    case Mode::kFlying:
      if (fingers_.empty()) {
        releaseArrows();
        mode_ = Mode::kIdle;
      } else if (fingers_.size() < 2) {
        releaseArrows();  // one finger alone does not fly
      } else if (wasLeading) {
        startFlying();  // another finger takes the place of the one that left
      }
      break;
  }
}

void TouchGesture::settle(uint32_t nowMs) {
  // Unsigned difference: right across the clock's wrap.
  if (mode_ != Mode::kWaiting || nowMs - landedMs_ < kPressWaitMs) return;
  input_.pressButton(kMouseLeft, Input::kByTouch);
  mode_ = Mode::kPointing;
}

void TouchGesture::forget() {
  fingers_.clear();
  releaseArrows();
  mode_ = Mode::kIdle;
}

void TouchGesture::startFlying() {
  if (mode_ == Mode::kPointing) input_.releaseButton(kMouseLeft, Input::kByTouch);
  // While two fingers fly the view, the pointer is not at any edge.
  if (mode_ != Mode::kFlying) input_.pointerLeft();
  mode_ = Mode::kFlying;
  releaseArrows();
  anchorX_ = fingers_[0].x + fingers_[1].x;
  anchorY_ = fingers_[0].y + fingers_[1].y;
}

void TouchGesture::steerFlight() {
  if (fingers_.size() < 2) return;
  // Twice the midpoint's travel, compared with twice the dead zone: no halving, no rounding.
  const int dx = fingers_[0].x + fingers_[1].x - anchorX_;
  const int dy = fingers_[0].y + fingers_[1].y - anchorY_;
  const int zone = 2 * kFlyDeadZonePx;
  // The meadow follows the fingers: dragged right, it slides right, which is the left arrow's
  // flight.
  holdArrow(kKeyLeft, dx > zone);
  holdArrow(kKeyRight, dx < -zone);
  // Dragged down, it comes nearer: the up arrow's.
  holdArrow(kKeyUp, dy > zone);
  holdArrow(kKeyDown, dy < -zone);
}

void TouchGesture::holdArrow(int key, bool held) {
  bool& was = arrowHeld_[arrowIndex(key)];
  if (held == was) return;
  was = held;
  if (held) {
    input_.pressKey(key, Input::kByTouch);
  } else {
    input_.releaseKey(key, Input::kByTouch);
  }
}

void TouchGesture::releaseArrows() {
  for (int key : kArrows) holdArrow(key, false);
}

}  // namespace platform
