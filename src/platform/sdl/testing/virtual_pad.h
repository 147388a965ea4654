// A gamepad that exists only in SDL: a virtual joystick of the standard
// layout (SDL's game controller buttons and axes, in SDL's order), plugged in
// while it lives. Each change is taken in by SDL at once, so a press and a
// release made between two queries both reach the game as events.
// For tests and benchmarks only; the game never links this.
#pragma once
#include <cstdint>

struct _SDL_Joystick;

namespace platform::testing {

// The standard layout's names, as SDL numbers them.
enum class PadButton {
  kA = 0,
  kB = 1,
  kX = 2,
  kY = 3,
  kBack = 4,
  kGuide = 5,
  kStart = 6,
  kLeftStick = 7,
  kRightStick = 8,
  kLeftShoulder = 9,
  kRightShoulder = 10,
  kDpadUp = 11,
  kDpadDown = 12,
  kDpadLeft = 13,
  kDpadRight = 14
};
enum class PadAxis {
  kLeftX = 0,
  kLeftY = 1,
  kRightX = 2,
  kRightY = 3,
  kLeftTrigger = 4,
  kRightTrigger = 5
};

class VirtualPad {
 public:
  // Plugs the pad in (SDL's game controller subsystem must be running).
  VirtualPad();
  // Unplugs it, if still plugged in.
  ~VirtualPad();
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool pluggedIn() const { return joystick_ != nullptr; }
  void unplug();
  void press(PadButton button);
  void release(PadButton button);
  // SDL's units: -32768 to 32767 for sticks (up and left negative), 0 to 32767 for triggers.
  void tilt(PadAxis axis, int16_t value);

 private:
  void update();
  int deviceIndex_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace platform::testing
