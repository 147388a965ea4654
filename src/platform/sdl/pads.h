// Gamepads through SDL's game controller API, turned into what the game
// already reads: the pointer, the left button and the key numbers.
//
//   left stick             steers the pointer (the cloud follows it); past a
//                          dead zone, full tilt crosses the 1024-pixel canvas
//                          in a second
//   A (south), right trigger   the left button: rains, leaves the title
//   Start                  Enter: leaves the title
//   d-pad, right stick     the arrow keys: fly the camera
//   Back held for a second Escape, once per hold: a tap does nothing
//
// Any number of pads, plugged in or out at any time; what any of them holds
// counts as held. They hold keys and the button apart from the keyboard and
// mouse (Input::kByPad), so letting go of one never lets go of the other.
// The mouse keeps working alongside: a mouse movement puts the pointer where
// the mouse is, and the stick moves it on from wherever it is, so whichever
// moved last steers.
#pragma once
#include <cstdint>
#include <map>

#include "platform/input.h"

struct _SDL_GameController;

namespace platform {

// Tuning, in the units the player feels.
constexpr float kStickDeadZone = 0.25f;             // of full tilt, round the centre
constexpr float kPointerPixelsPerSecond = 1024.0f;  // at full tilt: the canvas's width
constexpr float kPadDigitalThreshold = 0.5f;        // of full travel: trigger and right stick
constexpr uint32_t kQuitHoldMs = 1000;              // Back held this long is Escape
constexpr uint32_t kLongestPointerStepMs = 100;     // a stalled game does not fling the pointer

// The left stick's pull on the pointer, in canvas pixels per millisecond on
// each axis, for stick readings in SDL's units (-32768 to 32767).
struct PointerPull {
  float x = 0, y = 0;
};
PointerPull stickPull(int16_t stickX, int16_t stickY);

class Pads {
 public:
  Pads() = default;
  ~Pads();
  Pads(const Pads&) = delete;
  Pads& operator=(const Pads&) = delete;

  // Opens every pad already plugged in whose arrival was not seen (its event
  // dropped with the queue when the screen opened).
  void openPlugged();
  // Takes one SDL_Event (passed untyped); false when it was not a pad's.
  bool handleEvent(const void* sdlEvent, Input& input, uint32_t now);
  // The sum of the left sticks' pulls, at most full tilt.
  PointerPull pointerPull() const;
  // Counts Back held for kQuitHoldMs as one Escape press.
  void checkQuitHold(Input& input, uint32_t now);

 private:
  // What a pad asks of the game: each one a key or the left button.
  enum Intent { kRain, kStart, kCameraLeft, kCameraRight, kCameraForward, kCameraBack, kQuit };
  struct Pad {
    _SDL_GameController* controller = nullptr;
    uint32_t buttons = 0;  // bit per SDL_GameControllerButton
    int16_t axes[6] = {};  // per SDL_GameControllerAxis
  };

  void open(int deviceIndex);
  void close(int32_t instanceId, Input& input, uint32_t now);
  static uint32_t intentsOf(const Pad& pad);
  // Presses and releases what changed since the pads last held `held_`.
  void apply(Input& input, uint32_t now);

  std::map<int32_t, Pad> pads_;  // by SDL's joystick instance id
  uint32_t held_ = 0;            // bit per Intent, held by any pad
  uint32_t quitHeldSince_ = 0;
  bool quitSent_ = false;
};

}  // namespace platform
