/*
 * Builds a frame's DrawItems. Each add works out its box in canvas pixels and drops it, counting
 * it in dropped_, when onCanvas rejects it; otherwise it stores colour and alpha as bytes. Images
 * also get a mirror flag and a mip level, taken from MipChoices built once per image and kept in
 * mips_. clear() and setCanvas() both start again through forget().
 */
#include "platform/draw/draw_list.h"

#include <cmath>

namespace platform {

uint8_t alphaByte(float alpha) {
  if (alpha == 1.0f) return 255;  // nearly every draw: no rounding needed
  // Alpha is clamped before rounding: 0.5 gives lround(127.5) = 128, and -0.2 gives 0.
  return static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

void DrawList::setCanvas(int width, int height) {
  width_ = width;
  height_ = height;
  forget();
}

void DrawList::clear(const Rgb& colour) {
  forget();
  cleared_ = true;
  clearColour_ = colour;
}

void DrawList::forget() {
  items_.clear();
  cleared_ = false;
  clearColour_ = {0, 0, 0};
  dropped_ = 0;
}

// Overlapping the canvas, with four finite corners and some area.
bool DrawList::onCanvas(const DrawBox& box) const {
  const float minX = std::min(box.x0, box.x1), maxX = std::max(box.x0, box.x1);
  const float minY = std::min(box.y0, box.y1), maxY = std::max(box.y0, box.y1);
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // The test is negated, so a NaN corner, where every comparison is false, rejects the box. A box
  // spanning x -10 to 0 fails maxX > 0: touching the edge is not overlapping.
  if (!(maxX > 0 && minX < w && maxY > 0 && minY < h)) return false;
  // A finite number times zero is zero; infinity or NaN times zero is NaN.
  if (!(box.x0 * 0.0f + box.y0 * 0.0f + box.x1 * 0.0f + box.y1 * 0.0f == 0.0f)) return false;
  // A zero width or height has no area.
  return box.x0 != box.x1 && box.y0 != box.y1;
}

void DrawList::addRect(const DrawState& state, float x, float y, float w, float h) {
  const float left = x + state.originX, top = y + state.originY;
  DrawItem item;
  // Only the size is scaled. A negative scale leaves x1 < x0 or y1 < y0.
  item.box = {left, top, left + w * state.scaleX, top + h * state.scaleY};
  if (!onCanvas(item.box)) {
    ++dropped_;
    return;
  }
  item.rgba = {channelByte(state.color.r), channelByte(state.color.g), channelByte(state.color.b),
               alphaByte(state.alpha)};
  items_.push_back(item);
}

void DrawList::addImage(const DrawState& state, const Image& image, float x, float y, int frame) {
  // The frame is checked first, since it indexes the per-frame mip choices.
  if (frame < 0 || frame >= image.frameCount()) {
    ++dropped_;
    return;
  }
  // The handle is scaled before it is subtracted, so the image scales about its handle: x 100, no
  // origin, handle 8 and scale 2 give left = 84.
  const float left = x + state.originX - image.handleX() * state.scaleX;
  const float top = y + state.originY - image.handleY() * state.scaleY;
  DrawItem item;
  item.kind = DrawItem::kCell;
  item.box = {left, top, left + static_cast<float>(image.frameWidth()) * state.scaleX,
              top + static_cast<float>(image.frameHeight()) * state.scaleY};
  if (!onCanvas(item.box)) {
    ++dropped_;
    return;
  }
  // A negative x scale leaves x1 < x0. Swapping makes x0 < x1 as DrawBox requires, and the flag
  // carries the mirroring; a vertical flip stays as y1 < y0.
  item.mirrored = item.box.x1 < item.box.x0;
  if (item.mirrored) std::swap(item.box.x0, item.box.x1);
  // The image's first draw builds MipChoices for all its frames; later draws reuse them.
  const auto& mips = mips_.get(image, [](const Image& picture) {
    std::vector<MipChoice> byFrame;
    for (int f = 0; f < picture.frameCount(); ++f) byFrame.emplace_back(picture, f);
    return byFrame;
  });
  item.level = mips[frame].levelFor(state.scaleX, state.scaleY);
  item.image = &image;
  item.frame = frame;
  item.rgba = {channelByte(state.color.r), channelByte(state.color.g), channelByte(state.color.b),
               alphaByte(state.alpha)};
  items_.push_back(item);
}

}  // namespace platform
