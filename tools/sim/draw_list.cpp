/*
 * Turns a draw list into lines of text and back. writeDrawList emits an optional clear line, then
 * one line per item, naming each cell's picture by finding its pointer in the given images.
 * readDrawList resolves those names through the same kind of list and appends the parsed items to
 * a DrawList, so cells survive the round trip only when both sides share the names.
 */
#include "tools/sim/draw_list.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace sim {
namespace {

using platform::DrawItem;

std::string number(float v) {
  char text[32];
  // %.9g gives nine significant digits, enough for any float to read back to the same value.
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

}  // namespace

std::string writeDrawList(const platform::DrawList& list, const std::vector<NamedImage>& images) {
  std::string out;
  auto bytes = [](const std::array<uint8_t, 4>& rgba) {
    return std::to_string(rgba[0]) + " " + std::to_string(rgba[1]) + " " + std::to_string(rgba[2]) +
           " " + std::to_string(rgba[3]);
  };
  auto box = [](const platform::DrawBox& b) {
    return number(b.x0) + " " + number(b.y0) + " " + number(b.x1) + " " + number(b.y1);
  };
  if (list.cleared()) {
    const platform::Rgb& c = list.clearColour();
    out += "clear " + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) +
           "\n";
  }
  for (const DrawItem& item : list.items()) {
    if (item.kind == DrawItem::kRect) {
      out += "rect " + box(item.box) + " " + bytes(item.rgba) + "\n";
      continue;
    }
    auto named = std::find_if(images.begin(), images.end(),
                              [&](const NamedImage& n) { return n.image == item.image; });
    // A cell whose picture is not named is dropped without a word; when two entries share a
    // pointer, the first name wins.
    if (named == images.end()) continue;
    out += "cell " + named->name + " " + std::to_string(item.frame) + " " +
           std::to_string(item.level) + " " + (item.mirrored ? "mirrored " : "upright ") +
           box(item.box) + " " + bytes(item.rgba) + "\n";
  }
  return out;
}

namespace {

bool readBytes(std::istringstream& in, std::array<uint8_t, 4>& rgba) {
  for (uint8_t& byte : rgba) {
    int value = 0;
    // Read as int rather than uint8_t, which would take a single character, and kept within 0 to
    // 255.
    if (!(in >> value) || value < 0 || value > 255) return false;
    byte = static_cast<uint8_t>(value);
  }
  return true;
}

bool readBox(std::istringstream& in, platform::DrawBox& b) {
  return static_cast<bool>(in >> b.x0 >> b.y0 >> b.x1 >> b.y1);
}

// A cell's picture, frame and level, checked against the picture itself.
bool readCell(std::istringstream& in, const std::vector<NamedImage>& images, DrawItem& item,
              std::string& why) {
  std::string name, facing;
  // A short line or a bad facing returns with why still empty, so the caller reports the whole
  // line instead.
  if (!(in >> name >> item.frame >> item.level >> facing)) return false;
  auto named = std::find_if(images.begin(), images.end(),
                            [&](const NamedImage& n) { return n.name == name; });
  if (named == images.end()) return why = "no picture " + name, false;
  item.image = named->image;
  // Frame and level are checked against the picture, so a replayed cell never names one the
  // picture lacks.
  if (item.frame < 0 || item.frame >= item.image->frameCount() || item.level < 0 ||
      item.level >= item.image->levelCount(item.frame))
    return why = "no such cell of " + name, false;
  if (facing != "upright" && facing != "mirrored") return false;
  item.mirrored = facing == "mirrored";
  item.kind = DrawItem::kCell;
  return readBox(in, item.box) && readBytes(in, item.rgba);
}

}  // namespace

bool readDrawList(std::string_view text, const std::vector<NamedImage>& images,
                  platform::DrawList& out, std::string& error) {
  std::istringstream lines{std::string(text)};
  std::string line;
  // Counts from 1 for the error message; blank lines are counted too.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream in(line);
    std::string word, why;
    in >> word;
    DrawItem item;
    // An unknown first word leaves ok false and fails the line; items appended from earlier lines
    // stay in out.
    bool ok = false;
    if (word == "clear") {
      platform::Rgb c;
      ok = static_cast<bool>(in >> c.r >> c.g >> c.b);
      if (ok) out.clear(c);
      // A clear line sets the list's clear colour through out.clear and appends no item.
      if (ok) continue;
    } else if (word == "rect") {
      ok = readBox(in, item.box) && readBytes(in, item.rgba);
    } else if (word == "cell") {
      ok = readCell(in, images, item, why);
    } else if (word.empty()) {
      continue;
    }
    if (!ok) {
      if (why.empty()) why = "cannot read \"" + line + "\"";
      return error = "line " + std::to_string(number) + ": " + why, false;
    }
    out.append(item);
  }
  return true;
}

}  // namespace sim
