/*
 * Opening checks the size and readies the draw lists, input and pacer. While recording, each
 * drawing call is kept both as a command and in the draw list. flip moves the frame being drawn
 * into the last-frame slots and paces the clock.
 */
#include "platform/headless/headless_screen.h"

#include <utility>

namespace platform {

bool HeadlessScreen::open(int width, int height, int /*depth*/, std::string& error) {
  // A zero or negative size fails before any state changes, so the screen stays unopened.
  if (width <= 0 || height <= 0) {
    error = "bad screen size";
    return false;
  }
  width_ = width;
  height_ = height;
  open_ = true;
  list_.setCanvas(width, height);
  lastList_.setCanvas(width, height);
  input_.clear();
  input_.movePointer(width / 2, height / 2);
  pacer_.start(clock_.millisecs());
  return true;
}

void HeadlessScreen::cls() {
  if (!recording_) return;
  current_.push_back({DrawCommand::kCls, state_});
  list_.clear(state_.clsColor);
}

void HeadlessScreen::drawRect(float x, float y, float w, float h) {
  if (!recording_) return;
  current_.push_back({DrawCommand::kRect, state_, x, y, w, h});
  list_.addRect(state_, x, y, w, h);
}

void HeadlessScreen::drawImage(const Image& image, float x, float y, int frame) {
  // Counted before the recording check, so imageDraws counts every call even with recording off.
  ++imageDraws_;
  if (!recording_) return;
  current_.push_back({DrawCommand::kImage, state_, x, y, 0, 0, &image, frame});
  list_.addImage(state_, image, x, y, frame);
}

void HeadlessScreen::flip(int /*pacing*/) {
  ++presents_;
  if (recording_) {
    // After the swap, current_ holds the previous last frame, which the clear then empties.
    last_.swap(current_);
    current_.clear();
    std::swap(lastList_, list_);
    list_.forget();
  }
  pacer_.pace(clock_);
}

}  // namespace platform
