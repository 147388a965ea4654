/*
 * Paints the recorded draw list on a CPU canvas of the list's own size and copies its pixels out.
 * It then encodes them as PNG and writes the bytes to the path. An encoding failure returns the
 * encoder's reason, and a write failure returns "cannot write" with the path.
 */
#include "tools/sim/screenshot.h"

#include <fstream>

#include "platform/draw/cpu_canvas.h"
#include "platform/png_encode.h"

namespace sim {
namespace {

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) error = "cannot write " + path;
  return static_cast<bool>(out);
}

}  // namespace

bool writeScreenshot(const platform::DrawList& frame, const std::string& path, std::string& error) {
  platform::cpu::CpuCanvas canvas(frame.width(), frame.height(), 1);
  canvas.paint(frame);
  platform::Pixels pixels;
  canvas.copyTo(pixels);
  std::vector<uint8_t> png;
  if (!platform::encodePng(pixels, false, png, error)) return false;
  return writeFile(path, png, error);
}

}  // namespace sim
