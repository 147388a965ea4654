// A frame's draw list as text, one item a line, so that a frame of a long
// run can be kept as a test fixture and painted again by any painter:
//
//   clear R G B
//   rect X0 Y0 X1 Y1 R G B A
//   cell NAME FRAME LEVEL upright|mirrored X0 Y0 X1 Y1 R G B A
//
// with NAME one of the pictures given, boxes in canvas pixels and every
// float written so that it reads back bit for bit.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/draw/draw_list.h"

namespace sim {

struct NamedImage {
  std::string name;
  const platform::Image* image;
};

// Cells of pictures not among `images` are left out.
std::string writeDrawList(const platform::DrawList& list, const std::vector<NamedImage>& images);
// Appends the items read to `out`. False with the line and reason in `error`
// on anything it does not understand, or a cell its picture does not have.
bool readDrawList(std::string_view text, const std::vector<NamedImage>& images,
                  platform::DrawList& out, std::string& error);

}  // namespace sim
