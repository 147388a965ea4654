// Screenshots of a headless run: the recorded draw list painted by the CPU
// canvas and written as a PNG. No window is needed.
#pragma once
#include <string>
#include <vector>

#include "platform/draw/draw_list.h"

namespace sim {

// Writes `frame` as a PNG of its canvas size at `path`; false with a reason on failure.
bool writeScreenshot(const platform::DrawList& frame, const std::string& path, std::string& error);

}  // namespace sim
