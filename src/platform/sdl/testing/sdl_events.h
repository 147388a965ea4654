// Synthetic events put on SDL's queue as the system would deliver them, for
// tests and benchmarks; the game never links this (the qm_sdl_testing
// library). Keys are named as SDL names them ("Return", "Z", "Left").
#pragma once
#include <cstdint>

union SDL_Event;

namespace platform {

// `alt`: with an Alt key held.
bool pushSdlKey(const char* keyName, bool down, bool repeat = false, bool alt = false);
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
// The window manager asks the window to close; SDL_QUIT is what SDL says once the last one is
// asked.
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

// Lets pads speak to a game whose window has no focus (SDL's dummy video driver never gives it).
void allowPadsWithoutFocus();

}  // namespace platform
