// The plain painter: a draw list turned into pixels the slowest, plainest
// way, as the yardstick the game's two painters are held against. Every item
// back to front; every pixel whose centre lies in the item's box; the texel
// under that centre, in double precision; tinted, then blended with its
// alpha over what is there.
#pragma once
#include "platform/draw/draw_list.h"
#include "platform/image.h"

namespace testsupport {

platform::Pixels paintPlainly(const platform::DrawList& list);

}  // namespace testsupport
