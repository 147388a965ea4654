/*
 * Polled input state fed by a backend's event calls; every query runs pollEvents first, so it sees
 * events pending when asked. Held keys and buttons keep one bit per Holder, so a release by one
 * source leaves another's hold in place.
 */
#include "platform/input.h"

namespace platform {

bool Input::keyDown(int key) {
  pollEvents();
  return validKey(key) && keyHeld_[key] != 0;
}

// Reads and zeroes that key's count alone, so two calls in a row give, say, 2 then 0.
int Input::keyHit(int key) {
  pollEvents();
  if (!validKey(key)) return 0;
  int hits = keyHits_[key];
  keyHits_[key] = 0;
  return hits;
}

bool Input::mouseDown(int button) {
  pollEvents();
  if (!validButton(button)) return false;
  // The unseen flag keeps a press released before this query visible to exactly one query.
  const bool down = buttonHeld_[button] != 0 || buttonPressedUnseen_[button];
  buttonPressedUnseen_[button] = false;
  return down;
}

int Input::mouseX() {
  pollEvents();
  return pointerX_;
}

int Input::mouseY() {
  pollEvents();
  return pointerY_;
}

bool Input::pointerInside() {
  pollEvents();
  return pointerInside_;
}

bool Input::closeRequested() {
  pollEvents();
  return closeRequested_;
}

// A press by a holder already holding the key is auto-repeat.
void Input::pressKey(int key, Holder by) {
  // Only a repeat press by the same holder is dropped: keyboard holding (bits 1), then a pad press
  // makes bits 3 and adds a hit.
  if (!validKey(key) || (keyHeld_[key] & by)) return;
  keyHeld_[key] |= by;
  ++keyHits_[key];
}

void Input::releaseKey(int key, Holder by) {
  if (validKey(key)) keyHeld_[key] &= ~by;
}

void Input::pressButton(int button, Holder by) {
  if (!validButton(button)) return;
  buttonHeld_[button] |= by;
  buttonPressedUnseen_[button] = true;
}

void Input::releaseButton(int button, Holder by) {
  if (validButton(button)) buttonHeld_[button] &= ~by;
}

void Input::movePointer(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  pointerInside_ = true;
}

void Input::clear() {
  keyHeld_.fill(0);
  keyHits_.fill(0);
  buttonHeld_.fill(0);
  buttonPressedUnseen_.fill(false);
}

}  // namespace platform
