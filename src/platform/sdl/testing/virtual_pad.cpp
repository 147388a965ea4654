#include "platform/sdl/testing/virtual_pad.h"

#include <SDL.h>

namespace platform::testing {

VirtualPad::VirtualPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // Every button and axis there, so SDL maps joystick button i to its game controller button i.
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
  desc.name = "Virtual standard pad";
  deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (deviceIndex_ < 0) return;
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  update();
}

VirtualPad::~VirtualPad() { unplug(); }

void VirtualPad::unplug() {
  if (!joystick_) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  // The device index may have moved since it was plugged in.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  update();
}

void VirtualPad::press(PadButton button) {
  if (!joystick_) return;
  SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), SDL_PRESSED);
  update();
}

void VirtualPad::release(PadButton button) {
  if (!joystick_) return;
  SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), SDL_RELEASED);
  update();
}

void VirtualPad::tilt(PadAxis axis, int16_t value) {
  if (!joystick_) return;
  // SDL reads a trigger's joystick axis over its whole range, -32768 to
  // 32767, as 0 to 32767: the raw value that reads back as `value`.
  const bool trigger = axis == PadAxis::kLeftTrigger || axis == PadAxis::kRightTrigger;
  const int raw = trigger ? value * 2 - 32768 : value;
  SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis), static_cast<int16_t>(raw));
  update();
}

// SDL turns the virtual pad's new state into events when the joysticks are updated.
void VirtualPad::update() { SDL_JoystickUpdate(); }

}  // namespace platform::testing
