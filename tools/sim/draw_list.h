// A frame's draw list as text, one command a line, so that a frame of a long
// run can be kept as a test fixture and drawn again by any screen:
//
//   cls R G B
//   rect X Y W H OX OY SX SY ALPHA R G B
//   image NAME FRAME X Y OX OY SX SY ALPHA R G B
//
// with NAME one of the pictures given, and every number as the game held it
// (floats written so that they read back bit for bit).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless_screen.h"

namespace sim {

struct NamedImage {
  std::string name;
  const platform::Image* image;
};

// Draws that lie wholly off a canvas of width x height are left out: no
// screen draws anything of them. Images not among `images` are left out too.
std::string writeDrawList(const std::vector<platform::DrawCommand>& frame,
                          const std::vector<NamedImage>& images, int width, int height);
// False with the line and reason in `error` on anything it does not understand.
bool readDrawList(std::string_view text, const std::vector<NamedImage>& images,
                  std::vector<platform::DrawCommand>& out, std::string& error);

}  // namespace sim
