/*
 * Builds SDL events by hand and puts them on SDL's queue, so a test can drive the game's input
 * code as a keyboard, mouse, touch screen or window manager would. Each event starts zeroed, and
 * only the fields its type needs are filled in. SdlKeyOnWindowShown adds an event watch for as
 * long as it lives, and that watch presses its key once, when a window-shown event is queued.
 */
#include "platform/sdl/testing/sdl_events.h"

#include <SDL.h>

namespace platform {

bool pushSdlKey(const char* keyName, bool down, bool repeat, bool alt) {
  const SDL_Keycode sym = SDL_GetKeyFromName(keyName);
  // A name SDL does not know pushes nothing and returns false.
  if (sym == SDLK_UNKNOWN) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  // The scancode is worked out from the keycode, so code that reads either field sees the same
  // key.
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  event.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
  // SDL_PushEvent returns 1 only when the event was queued, so a filtered or failed push gives
  // false.
  return SDL_PushEvent(&event) == 1;
}

void pushSdlMouseButton(int sdlButton, bool down, bool fromTouch) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  // SDL_TOUCH_MOUSEID is the id SDL gives the mouse events it makes up from fingers, so code that
  // tells touch from a real mouse can be tested.
  event.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  event.button.button = static_cast<Uint8>(sdlButton);
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

void pushSdlMouseMotion(int x, int y, bool fromTouch) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  event.motion.x = x;
  event.motion.y = y;
  SDL_PushEvent(&event);
}

void pushSdlFinger(FingerEvent kind, int64_t finger, float x, float y) {
  SDL_Event event{};
  event.type = kind == FingerEvent::kDown     ? SDL_FINGERDOWN
               : kind == FingerEvent::kMotion ? SDL_FINGERMOTION
                                              : SDL_FINGERUP;
  // Every finger is put on the same touch device, and a finger that lifts has zero pressure.
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.pressure = kind == FingerEvent::kUp ? 0.0f : 1.0f;
  SDL_PushEvent(&event);
}

namespace {

void pushSdlWindowEvent(Uint8 windowEvent) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = windowEvent;
  SDL_PushEvent(&event);
}

}  // namespace

void pushSdlFocusLost() { pushSdlWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }

void pushSdlFocusGained() { pushSdlWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED); }

void pushSdlPointerLeft() { pushSdlWindowEvent(SDL_WINDOWEVENT_LEAVE); }

void pushSdlPointerEntered() { pushSdlWindowEvent(SDL_WINDOWEVENT_ENTER); }

void pushSdlWindowClose() { pushSdlWindowEvent(SDL_WINDOWEVENT_CLOSE); }

void pushSdlQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

SdlKeyOnWindowShown::SdlKeyOnWindowShown(const char* keyName) : keyName_(keyName) {
  SDL_AddEventWatch(&SdlKeyOnWindowShown::watch, this);
}

// The watch stays installed until here: SDL does not let a watch that pushes
// an event remove itself in the same call.
SdlKeyOnWindowShown::~SdlKeyOnWindowShown() {
  SDL_DelEventWatch(&SdlKeyOnWindowShown::watch, this);
}

int SdlKeyOnWindowShown::watch(void* self, SDL_Event* event) {
  static_cast<SdlKeyOnWindowShown*>(self)->seen(event);
  return 1;
}

void SdlKeyOnWindowShown::seen(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  // Only the first window-shown event counts, and every other event is passed over.
  if (pressed_ || event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SHOWN)
    return;
  // The flag is set before the push, so one object presses its key at most once.
  pressed_ = true;
  pushSdlKey(keyName_, true);
}

void allowPadsWithoutFocus() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }

}  // namespace platform
