#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>

namespace platform {
namespace {

constexpr int kGameKeyA = 65;
constexpr int kGameKey0 = 48;
constexpr int kNoKey = -1;

int gameKey(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return kGameKeyA + (sym - SDLK_a);
  if (sym >= SDLK_0 && sym <= SDLK_9) return kGameKey0 + (sym - SDLK_0);
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kKeyEnter;
    case SDLK_ESCAPE: return kKeyEscape;
    case SDLK_SPACE: return kKeySpace;
    case SDLK_LEFT: return kKeyLeft;
    case SDLK_UP: return kKeyUp;
    case SDLK_RIGHT: return kKeyRight;
    case SDLK_DOWN: return kKeyDown;
    default: return kNoKey;
  }
}

int gameButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return kNoKey;
  }
}

}  // namespace

void SdlInput::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(&event);
  touch_.settle(SDL_GetTicks());
}

void SdlInput::handleEvent(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_KEYDOWN:
      if (!event.key.repeat) pressKey(gameKey(event.key.keysym.sym));
      break;
    case SDL_KEYUP: releaseKey(gameKey(event.key.keysym.sym)); break;
    // The mouse SDL makes up from a finger would be a second pointer: the finger is handled itself.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID) pressButton(gameButton(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) releaseButton(gameButton(event.button.button));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // With a logical canvas SDL has already turned window pixels into canvas
      // pixels; in the letterbox bars they fall outside it, hence the clamp.
      movePointer(std::clamp(event.motion.x, 0, canvasWidth_ - 1),
                  std::clamp(event.motion.y, 0, canvasHeight_ - 1));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleFingerEvent(sdlEvent); break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window.event); break;
    // The window's close button, Alt+F4, the desktop logging out: SDL says
    // SDL_QUIT once the last window is asked to close.
    case SDL_QUIT: requestClose(); break;
    default: break;
  }
}

void SdlInput::handleFingerEvent(const void* sdlEvent) {
  const SDL_TouchFingerEvent& finger = static_cast<const SDL_Event*>(sdlEvent)->tfinger;
  // SDL gives 0 to 1 across the canvas (with a logical size, already past the letterbox).
  const int x = std::clamp(static_cast<int>(finger.x * static_cast<float>(canvasWidth_)), 0,
                           canvasWidth_ - 1);
  const int y = std::clamp(static_cast<int>(finger.y * static_cast<float>(canvasHeight_)), 0,
                           canvasHeight_ - 1);
  switch (finger.type) {
    case SDL_FINGERDOWN: touch_.fingerDown(finger.fingerId, x, y, finger.timestamp); break;
    case SDL_FINGERMOTION: touch_.fingerMoved(finger.fingerId, x, y); break;
    default: touch_.fingerUp(finger.fingerId); break;
  }
}

void SdlInput::handleWindowEvent(int windowEvent) {
  switch (windowEvent) {
    // Keys and buttons that changed while another window had the focus were
    // never seen: whatever is held counts as released until pressed again.
    // Meanwhile the pointer may be anywhere, whatever its last position says.
    case SDL_WINDOWEVENT_FOCUS_LOST:
      clear();
      touch_.forget();
      pointerLeft();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      clear();
      touch_.forget();
      break;
    case SDL_WINDOWEVENT_LEAVE: pointerLeft(); break;
    case SDL_WINDOWEVENT_ENTER: pointerEntered(); break;
    case SDL_WINDOWEVENT_CLOSE: requestClose(); break;
    default: break;
  }
}

bool pushSdlKey(const char* keyName, bool down, bool repeat) {
  const SDL_Keycode sym = SDL_GetKeyFromName(keyName);
  if (sym == SDLK_UNKNOWN) return false;
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = sym;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return SDL_PushEvent(&event) == 1;
}

void pushSdlMouseButton(int sdlButton, bool down, bool fromTouch) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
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
  if (pressed_ || event.type != SDL_WINDOWEVENT || event.window.event != SDL_WINDOWEVENT_SHOWN)
    return;
  pressed_ = true;
  pushSdlKey(keyName_, true);
}

}  // namespace platform
