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

bool altEnter(const SDL_KeyboardEvent& key) {
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
         (key.keysym.mod & KMOD_ALT) != 0;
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
  const uint32_t now = clock_.millisecs();
  if (!padsLooked_) {
    pads_.openPlugged();
    padsLooked_ = true;
    lastSteerMs_ = now;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (!pads_.handleEvent(&event, *this, now)) handleEvent(&event);
  touch_.settle(SDL_GetTicks());
  pads_.checkQuitHold(*this, now);
  steerByStick(now);
}

// The stick moves the pointer on from wherever it is, the mouse's last place
// included; a mouse movement puts it back under the mouse.
void SdlInput::steerByStick(uint32_t now) {
  const int32_t step = std::clamp<int32_t>(elapsedMs(now, lastSteerMs_), 0,
                                           static_cast<int32_t>(kLongestPointerStepMs));
  lastSteerMs_ = now;
  const PointerPull pull = pads_.pointerPull();
  if (pull.x == 0 && pull.y == 0) return;
  const float x =
      std::clamp(static_cast<float>(lastPointerX()) + carryX_ + pull.x * static_cast<float>(step),
                 0.0f, static_cast<float>(canvasWidth_ - 1));
  const float y =
      std::clamp(static_cast<float>(lastPointerY()) + carryY_ + pull.y * static_cast<float>(step),
                 0.0f, static_cast<float>(canvasHeight_ - 1));
  const int wholeX = static_cast<int>(x), wholeY = static_cast<int>(y);
  carryX_ = x - static_cast<float>(wholeX);
  carryY_ = y - static_cast<float>(wholeY);
  movePointer(wholeX, wholeY);
}

void SdlInput::handleEvent(const void* sdlEvent) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_KEYDOWN:
      if (altEnter(event.key)) {
        if (!event.key.repeat && hooks_.switchFullScreen) hooks_.switchFullScreen();
      } else if (!event.key.repeat) {
        pressKey(gameKey(event.key.keysym.sym));
      }
      break;
    case SDL_KEYUP: releaseKey(gameKey(event.key.keysym.sym)); break;
    // The mouse SDL makes up from a finger would be a second pointer: the finger is handled itself.
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which != SDL_TOUCH_MOUSEID) pressButton(gameButton(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which != SDL_TOUCH_MOUSEID) releaseButton(gameButton(event.button.button));
      break;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // With a logical canvas SDL has already turned window pixels into canvas
      // pixels; in the letterbox bars they fall outside it, hence the clamp.
      const int x = event.motion.x, y = event.motion.y;
      movePointer(std::clamp(x, 0, canvasWidth_ - 1), std::clamp(y, 0, canvasHeight_ - 1));
      carryX_ = carryY_ = 0;
      if (hooks_.pointerMoved)
        hooks_.pointerMoved(x >= 0 && x < canvasWidth_ && y >= 0 && y < canvasHeight_);
      break;
    }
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

}  // namespace platform
