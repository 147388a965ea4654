// Keyboard, mouse, touch and gamepads from SDL's event queue. Every query drains the queue
// first, so answers are current when asked. SDL's keys are mapped onto the
// game's numbers (Enter 13, Escape 27, Space 32, arrows 37-40, digits 48-57,
// letters 65-90); auto-repeat is ignored; SDL's middle and right buttons
// (2, 3) become the game's 3 and 2. Losing or regaining the focus forgets
// every held key and button and every count; the pointer counts as outside
// from the moment it leaves the window or the focus goes, until it enters or
// moves over the window again. The system's request to close the window
// (SDL_QUIT, or the window's own close event) stands from then on, whatever
// the focus does. Fingers are the pointer, the button and the arrows by way
// of TouchGesture (touch.h); the mouse events SDL makes up from them are
// ignored, so one finger is one pointer. Gamepads are the pointer, the
// button and keys by way of Pads (pads.h), their stick timed on the clock.
//
// Alt+Enter is the window's, not the game's: it asks the screen to switch
// between full screen and a window, and counts as no Enter.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/sdl/pads.h"
#include "platform/sdl/touch.h"

namespace platform {

class SdlInput : public Input {
 public:
  // `clock` times the pads' stick and held Back button.
  explicit SdlInput(Clock& clock) : clock_(clock), touch_(*this) {}
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The canvas the pointer is kept within (its coordinates are canvas pixels).
  void setCanvas(int width, int height) {
    canvasWidth_ = width;
    canvasHeight_ = height;
  }

  // What the window does for the player; the screen wires these.
  struct WindowHooks {
    std::function<void()> switchFullScreen;             // Alt+Enter
    std::function<void(bool overCanvas)> pointerMoved;  // over the canvas or a bar beside it
  };
  void setWindowHooks(WindowHooks hooks) { hooks_ = std::move(hooks); }

 protected:
  void pollEvents() override;

 private:
  // One SDL_Event, passed untyped so that SDL stays out of this header.
  void handleEvent(const void* sdlEvent);
  void handleWindowEvent(int windowEvent);
  // Moves the pointer by the pads' left sticks for the time since the last query.
  void steerByStick(uint32_t now);
  void handleFingerEvent(const void* sdlEvent);

  int canvasWidth_ = 1024;
  int canvasHeight_ = 768;
  WindowHooks hooks_;
  Clock& clock_;
  TouchGesture touch_;
  Pads pads_;
  bool padsLooked_ = false;  // pads plugged in before the first query are opened then
  uint32_t lastSteerMs_ = 0;
  float carryX_ = 0, carryY_ = 0;  // the pointer's fraction of a pixel, moved by a stick
};

}  // namespace platform
