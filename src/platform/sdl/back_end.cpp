/*
 * Parses a requested back end and picks one from the renderer's facts, choosing the CPU canvas for
 * unaccelerated or software renderers and the GPU batch otherwise.
 */
#include "platform/sdl/back_end.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

BackEnd backEndAsked(const char* value) {
  if (!value) return BackEnd::kAuto;
  // Case-insensitive, so "CPU" gives kCpu; any other text, such as "opengl", gives kAuto.
  const std::string asked = lower(value);
  if (asked == "cpu") return BackEnd::kCpu;
  if (asked == "gpu") return BackEnd::kGpu;
  return BackEnd::kAuto;
}

bool softwareGl(std::string_view glRenderer) {
  const std::string name = lower(glRenderer);
  // Matches anywhere in the lower-cased string, so "Mesa LLVMPIPE" counts as well as "llvmpipe".
  for (const char* rasteriser :
       {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer"})
    if (name.find(rasteriser) != std::string::npos) return true;
  return false;
}

BackEnd backEndFor(const RendererFacts& facts) {
  if (!facts.accelerated || facts.name == "software") return BackEnd::kCpu;
  // An accelerated GL driver can still rasterise on the CPU, so the GL_RENDERER string is checked
  // too.
  if (softwareGl(facts.glRenderer)) return BackEnd::kCpu;
  return BackEnd::kGpu;
}

const char* backEndName(BackEnd backEnd) {
  switch (backEnd) {
    case BackEnd::kCpu: return "cpu";
    case BackEnd::kGpu: return "gpu";
    default: return "auto";
  }
}

}  // namespace platform
