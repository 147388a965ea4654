// Which of the two drawing back ends a screen uses, and how it is chosen.
//
//   kGpu  the sprite batch: one textured quad per draw, filled by the
//         renderer (sprite_batch.*, atlas.*);
//   kCpu  the CPU canvas: the frame painted front to back on the CPU's
//         cores, every pixel written once, and shown as one streaming
//         texture (cpu/cpu_canvas.*, sdl/canvas_presenter.*).
//
// On real graphics hardware the renderer fills quads for free and the batch
// wins; where the "GPU" is itself a rasteriser running on the CPU, it fills
// every overlapping sprite in full and the canvas is many times faster.
#pragma once
#include <string>
#include <string_view>

namespace platform {

enum class BackEnd { kAuto, kGpu, kCpu };

// What the renderer is, as far as the choice cares.
struct RendererFacts {
  std::string name;          // SDL's render driver: "opengl", "software", ...
  bool accelerated = false;  // SDL says it draws on a graphics device
  std::string glRenderer;    // the GL_RENDERER string, where the driver is GL
};

// The environment variable that forces a back end ("cpu" or "gpu"); with it
// set (to anything) the screen says on standard error which one it chose.
constexpr const char* kRendererVariable = "QUILLMOOR_RENDERER";

// Parses the variable's value: kCpu, kGpu, or kAuto for anything else (or none).
BackEnd backEndAsked(const char* value);
// True for a GL that rasterises on the CPU (Mesa's llvmpipe, softpipe and
// swrast, SwiftShader).
bool softwareGl(std::string_view glRenderer);
// The back end for `facts` when nothing forces one.
BackEnd backEndFor(const RendererFacts& facts);
const char* backEndName(BackEnd backEnd);

}  // namespace platform
