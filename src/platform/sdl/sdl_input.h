// Keyboard and mouse from SDL's event queue. Every query drains the queue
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
// ignored, so one finger is one pointer.
#pragma once
#include <cstdint>

#include "platform/input.h"
#include "platform/sdl/touch.h"

union SDL_Event;

namespace platform {

class SdlInput : public Input {
 public:
  SdlInput() : touch_(*this) {}
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // The canvas the pointer is kept within (its coordinates are canvas pixels).
  void setCanvas(int width, int height) {
    canvasWidth_ = width;
    canvasHeight_ = height;
  }

 protected:
  void pollEvents() override;

 private:
  // One SDL_Event, passed untyped so that SDL stays out of this header.
  void handleEvent(const void* sdlEvent);
  void handleWindowEvent(int windowEvent);
  void handleFingerEvent(const void* sdlEvent);

  int canvasWidth_ = 1024;
  int canvasHeight_ = 768;
  TouchGesture touch_;
};

// Synthetic events put on SDL's queue as the system would deliver them: for
// tests and scripted runs. Keys are named as SDL names them ("Return", "Z", "Left").
bool pushSdlKey(const char* keyName, bool down, bool repeat = false);
// `fromTouch`: the mouse SDL makes up from a finger.
void pushSdlMouseButton(int sdlButton, bool down, bool fromTouch = false);
void pushSdlMouseMotion(int x, int y, bool fromTouch = false);
// A finger's event as a touch screen gives it: x and y from 0 to 1 across the canvas.
enum class FingerEvent { kDown, kMotion, kUp };
void pushSdlFinger(FingerEvent kind, int64_t finger, float x, float y);
void pushSdlFocusLost();
void pushSdlFocusGained();
void pushSdlPointerLeft();
void pushSdlPointerEntered();
void pushSdlWindowClose();
void pushSdlQuit();

// While it lives, presses a key (as pushSdlKey) at the instant the next window
// is shown, as a player pressing it the moment the window appears would.
class SdlKeyOnWindowShown {
 public:
  explicit SdlKeyOnWindowShown(const char* keyName);
  ~SdlKeyOnWindowShown();
  SdlKeyOnWindowShown(const SdlKeyOnWindowShown&) = delete;
  SdlKeyOnWindowShown& operator=(const SdlKeyOnWindowShown&) = delete;
  bool pressed() const { return pressed_; }

 private:
  // Called by SDL as each event is queued (an SDL_Event, passed untyped).
  void seen(const void* sdlEvent);
  static int watch(void* self, SDL_Event* event);
  const char* keyName_;
  bool pressed_ = false;
};

}  // namespace platform
