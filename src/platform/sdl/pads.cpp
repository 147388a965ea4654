/*
 * Turns SDL game controller events into presses and releases on Input, tagged kByPad, so pad and
 * keyboard or mouse holds stay apart. Each pad, keyed by instance id, keeps its own button bits
 * and axis readings. Every button or axis event, and every unplug, calls apply(), which merges
 * what all pads ask for and presses or releases only what changed since held_. Back works by time
 * instead: apply() stamps its press, and checkQuitHold(), called each poll, sends one Escape once
 * the hold is long enough. pointerPull() is read separately, each frame, to steer the pointer.
 */
#include "platform/sdl/pads.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/clock.h"

namespace platform {
namespace {

constexpr float kAxisFull = 32767.0f;  // SDL's reading at full tilt or full travel

// The clamp matters only for -32768, which divides to just under -1.
float axisFraction(int16_t value) { return std::clamp(value / kAxisFull, -1.0f, 1.0f); }

}  // namespace

PointerPull stickPull(int16_t stickX, int16_t stickY) {
  const float x = axisFraction(stickX), y = axisFraction(stickY);
  const float tilt = std::hypot(x, y);
  if (tilt <= kStickDeadZone) return {};
  // From the dead zone's edge the speed grows from nothing to full, the same way in every
  // direction.
  const float speed = std::min(1.0f, (tilt - kStickDeadZone) / (1.0f - kStickDeadZone)) *
                      kPointerPixelsPerSecond / 1000.0f;
  // Full tilt right (32767, 0) gives tilt 1 and {1.024, 0} px/ms. Half tilt (16384, 0) gives
  // (0.5-0.25)/0.75 ≈ 0.333 of that, about 0.341 px/ms.
  return {x / tilt * speed, y / tilt * speed};
}

Pads::~Pads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void Pads::openPlugged() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

void Pads::open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const int32_t id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // A pad already open is never opened twice.
  if (pads_.count(id)) return;  // seen already
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex))
    pads_[id].controller = controller;
}

void Pads::close(int32_t instanceId, Input& input, uint32_t now) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  // The pad is already erased, so only intents that no remaining pad holds are released.
  apply(input, now);  // what it held is let go
}

bool Pads::handleEvent(const void* sdlEvent, Input& input, uint32_t now) {
  const SDL_Event& event = *static_cast<const SDL_Event*>(sdlEvent);
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which, input, now); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      auto it = pads_.find(event.cbutton.which);
      // Events from unknown pads or out-of-range buttons are dropped but still count as handled.
      if (it == pads_.end() || event.cbutton.button >= SDL_CONTROLLER_BUTTON_MAX) return true;
      const uint32_t bit = 1u << event.cbutton.button;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) it->second.buttons |= bit;
      else it->second.buttons &= ~bit;
      apply(input, now);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(event.caxis.which);
      if (it == pads_.end() || event.caxis.axis >= SDL_CONTROLLER_AXIS_MAX) return true;
      it->second.axes[event.caxis.axis] = event.caxis.value;
      apply(input, now);
      return true;
    }
    default: return false;
  }
}

uint32_t Pads::intentsOf(const Pad& pad) {
  const auto button = [&](SDL_GameControllerButton b) { return (pad.buttons >> b) & 1u; };
  // Past the threshold in the direction of `sign`.
  const auto past = [&](SDL_GameControllerAxis a, int sign) {
    // With sign -1 a negative reading counts: -20000 reads as about -0.61, and -1 × -0.61 = 0.61
    // passes 0.5. Triggers only read positive, so they use sign 1.
    return sign * axisFraction(pad.axes[a]) > kPadDigitalThreshold ? 1u : 0u;
  };
  uint32_t intents = 0;
  const auto want = [&](Intent intent, uint32_t yes) { intents |= yes << intent; };
  want(kRain, button(SDL_CONTROLLER_BUTTON_A) | past(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1));
  want(kStart, button(SDL_CONTROLLER_BUTTON_START));
  want(kCameraLeft, button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) | past(SDL_CONTROLLER_AXIS_RIGHTX, -1));
  want(kCameraRight,
       button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) | past(SDL_CONTROLLER_AXIS_RIGHTX, 1));
  want(kCameraForward,
       button(SDL_CONTROLLER_BUTTON_DPAD_UP) | past(SDL_CONTROLLER_AXIS_RIGHTY, -1));
  want(kCameraBack, button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) | past(SDL_CONTROLLER_AXIS_RIGHTY, 1));
  want(kQuit, button(SDL_CONTROLLER_BUTTON_BACK));
  return intents;
}

void Pads::apply(Input& input, uint32_t now) {
  uint32_t held = 0;
  for (const auto& [id, pad] : pads_) held |= intentsOf(pad);
  // If held_ had kRain and the pads now hold only kStart, then pressed is kStart's bit and
  // released is kRain's.
  const uint32_t pressed = held & ~held_, released = held_ & ~held;
  held_ = held;
  struct Target {
    Intent intent;
    int key;  // or the left button, for kNoKey
  };
  constexpr int kButton = -1;
  // kQuit has no target: it never presses a key directly, only through checkQuitHold().
  constexpr Target kTargets[] = {{kRain, kButton},         {kStart, kKeyEnter},
                                 {kCameraLeft, kKeyLeft},  {kCameraRight, kKeyRight},
                                 {kCameraForward, kKeyUp}, {kCameraBack, kKeyDown}};
  for (const Target& t : kTargets) {
    const uint32_t bit = 1u << t.intent;
    if (pressed & bit) {
      if (t.key == kButton) input.pressButton(kMouseLeft, Input::kByPad);
      else input.pressKey(t.key, Input::kByPad);
    } else if (released & bit) {
      if (t.key == kButton) input.releaseButton(kMouseLeft, Input::kByPad);
      else input.releaseKey(t.key, Input::kByPad);
    }
  }
  // Each fresh press of Back restarts the hold timer and allows one more Escape.
  if (pressed & (1u << kQuit)) {
    quitHeldSince_ = now;
    quitSent_ = false;
  }
}

void Pads::checkQuitHold(Input& input, uint32_t now) {
  // Nothing happens unless Back is still held, no Escape has gone out for this hold, and
  // kQuitHoldMs have passed since its press.
  if (!(held_ & (1u << kQuit)) || quitSent_ ||
      elapsedMs(now, quitHeldSince_) < static_cast<int32_t>(kQuitHoldMs))
    return;
  // A press and release together count as one Escape tap.
  input.pressKey(kKeyEscape, Input::kByPad);
  input.releaseKey(kKeyEscape, Input::kByPad);
  quitSent_ = true;
}

PointerPull Pads::pointerPull() const {
  PointerPull sum;
  for (const auto& [id, pad] : pads_) {
    const PointerPull p =
        stickPull(pad.axes[SDL_CONTROLLER_AXIS_LEFTX], pad.axes[SDL_CONTROLLER_AXIS_LEFTY]);
    sum.x += p.x;
    sum.y += p.y;
  }
  const float full = kPointerPixelsPerSecond / 1000.0f;
  const float length = std::hypot(sum.x, sum.y);
  // Two pads at full tilt the same way sum to 2.048 px/ms; this scales the sum back to 1.024 and
  // keeps its direction.
  if (length > full) sum = {sum.x / length * full, sum.y / length * full};
  return sum;
}

}  // namespace platform
