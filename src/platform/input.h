// Polled keyboard and mouse. The game speaks these key numbers; each backend
// maps its own keys onto them. Every query first takes in pending events.
#pragma once
#include <array>
#include <cstdint>

namespace platform {

enum KeyCode : int {
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyZ = 90,
};
constexpr int kMouseLeft = 1;
constexpr int kKeyCodeCount = 256;
constexpr int kMouseButtonCount = 4;  // 1 left, 2 right, 3 middle

// Key and button states, hit counts and the pointer. Backends feed it events;
// the game only asks questions.
class Input {
 public:
  // Who holds a key or button. Each holds and lets go on its own: a pad letting
  // go of the left button leaves the mouse's hold alone. Any holder's press
  // counts as a hit.
  enum Holder : uint8_t { kByKeyboardOrMouse = 1, kByPad = 2, kByTouch = 4 };

  virtual ~Input() = default;

  // Non-zero while the key is held; asking changes nothing.
  bool keyDown(int key);
  // Presses of `key` since its last query (auto-repeat excluded); resets that key's count alone.
  int keyHit(int key);
  // True while the button (1 left, 2 right, 3 middle) is held, and at the
  // first query after a press even if the button was let go before it: a
  // click shorter than a frame is never lost.
  bool mouseDown(int button);
  // Pointer position in canvas pixels, as of its last movement.
  int mouseX();
  int mouseY();
  // False from the moment the pointer leaves the window or the window loses the
  // focus until the pointer is seen inside again (it enters or moves there);
  // meanwhile its last position is stale. True before any of that happens.
  bool pointerInside();
  // True from the moment the system asks the game to close (the window's close
  // button, the desktop logging out) on: the game then ends as Escape ends it.
  bool closeRequested();

  // Event feed, used by backends, scripts and tests. A repeated press of a held key is auto-repeat.
  void pressKey(int key, Holder by = kByKeyboardOrMouse);
  void releaseKey(int key, Holder by = kByKeyboardOrMouse);
  void pressButton(int button, Holder by = kByKeyboardOrMouse);
  void releaseButton(int button, Holder by = kByKeyboardOrMouse);
  // A movement is only ever reported over the window: it brings the pointer inside.
  void movePointer(int x, int y);
  void pointerEntered() { pointerInside_ = true; }
  void pointerLeft() { pointerInside_ = false; }
  void requestClose() { closeRequested_ = true; }
  // Forgets every held key and button and every hit count (screen opening, focus
  // loss); a close request stands.
  void clear();

 protected:
  // Takes in the system's pending events; called at the start of every query.
  virtual void pollEvents() {}
  // The pointer as last moved, without taking in events.
  int lastPointerX() const { return pointerX_; }
  int lastPointerY() const { return pointerY_; }

 private:
  static bool validKey(int key) { return key >= 0 && key < kKeyCodeCount; }
  static bool validButton(int b) { return b >= 0 && b < kMouseButtonCount; }

  std::array<uint8_t, kKeyCodeCount> keyHeld_{};  // Holder bits
  std::array<int, kKeyCodeCount> keyHits_{};
  std::array<uint8_t, kMouseButtonCount> buttonHeld_{};        // Holder bits
  std::array<bool, kMouseButtonCount> buttonPressedUnseen_{};  // pressed, not yet queried
  int pointerX_ = 0;
  int pointerY_ = 0;
  bool pointerInside_ = true;
  bool closeRequested_ = false;
};

}  // namespace platform
