#include "tools/sim/draw_list.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace sim {
namespace {

using platform::DrawCommand;

std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// True when the box the batch would make for the command reaches the canvas.
bool touchesCanvas(const DrawCommand& d, int width, int height) {
  const platform::DrawState& s = d.state;
  float left = d.x + s.originX, top = d.y + s.originY, w = d.w, h = d.h;
  if (d.kind == DrawCommand::kImage) {
    left -= d.image->handleX() * s.scaleX;
    top -= d.image->handleY() * s.scaleY;
    w = static_cast<float>(d.image->frameWidth());
    h = static_cast<float>(d.image->frameHeight());
  }
  const float right = left + w * s.scaleX, bottom = top + h * s.scaleY;
  return std::max(left, right) > 0 && std::min(left, right) < static_cast<float>(width) &&
         std::max(top, bottom) > 0 && std::min(top, bottom) < static_cast<float>(height);
}

std::string stateText(const platform::DrawState& s) {
  return number(s.originX) + " " + number(s.originY) + " " + number(s.scaleX) + " " +
         number(s.scaleY) + " " + number(s.alpha) + " " + std::to_string(s.color.r) + " " +
         std::to_string(s.color.g) + " " + std::to_string(s.color.b);
}

bool readState(std::istringstream& in, platform::DrawState& s) {
  return static_cast<bool>(in >> s.originX >> s.originY >> s.scaleX >> s.scaleY >> s.alpha >>
                           s.color.r >> s.color.g >> s.color.b);
}

}  // namespace

std::string writeDrawList(const std::vector<DrawCommand>& frame,
                          const std::vector<NamedImage>& images, int width, int height) {
  std::string out;
  for (const DrawCommand& d : frame) {
    if (d.kind == DrawCommand::kCls) {
      const platform::Rgb& c = d.state.clsColor;
      out += "cls " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) +
             "\n";
      continue;
    }
    if (d.kind == DrawCommand::kRect) {
      if (!touchesCanvas(d, width, height)) continue;
      out += "rect " + number(d.x) + " " + number(d.y) + " " + number(d.w) + " " + number(d.h) +
             " " + stateText(d.state) + "\n";
      continue;
    }
    auto named = std::find_if(images.begin(), images.end(),
                              [&](const NamedImage& n) { return n.image == d.image; });
    if (named == images.end() || !touchesCanvas(d, width, height)) continue;
    out += "image " + named->name + " " + std::to_string(d.frame) + " " + number(d.x) + " " +
           number(d.y) + " " + stateText(d.state) + "\n";
  }
  return out;
}

bool readDrawList(std::string_view text, const std::vector<NamedImage>& images,
                  std::vector<DrawCommand>& out, std::string& error) {
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    DrawCommand d{DrawCommand::kCls, {}};
    bool ok = false;
    if (word == "cls") {
      ok = static_cast<bool>(in >> d.state.clsColor.r >> d.state.clsColor.g >> d.state.clsColor.b);
    } else if (word == "rect") {
      d.kind = DrawCommand::kRect;
      ok = (in >> d.x >> d.y >> d.w >> d.h) && readState(in, d.state);
    } else if (word == "image") {
      d.kind = DrawCommand::kImage;
      std::string name;
      ok = (in >> name >> d.frame >> d.x >> d.y) && readState(in, d.state);
      auto named = std::find_if(images.begin(), images.end(),
                                [&](const NamedImage& n) { return n.name == name; });
      if (ok && named == images.end())
        return error = "line " + std::to_string(number) + ": no picture " + name, false;
      if (ok) d.image = named->image;
    } else if (word.empty()) {
      continue;
    }
    if (!ok)
      return error = "line " + std::to_string(number) + ": cannot read \"" + line + "\"", false;
    out.push_back(d);
  }
  return true;
}

}  // namespace sim
