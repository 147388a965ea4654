// The screen on an SDL renderer. The game always sees a 1024 x 768 canvas:
// full screen takes the desktop's mode and scales the canvas with nearest
// sampling, letterboxed. A frame is collected as one batch of quads over one
// atlas texture and drawn with a single geometry call when it is presented.
//
// Blending is alpha blending (mode 3), the only mode the game uses; the
// batch does not split by mode, so another mode also draws alpha-blended.
//
// The frame can instead be painted by the CPU canvas and shown as one
// texture (see back_end.h): chosen when the screen opens, from the renderer
// it got, unless the caller or QUILLMOOR_RENDERER says which.
//
// Pacing: on opening, the renderer is created with vsync and three presents
// in a row of 16 ms (+-1 ms) within the first second prove the display runs at
// 60 Hz; otherwise vsync is turned off and presents sleep on the 16/17 ms
// schedule of FramePacer.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sdl/atlas.h"
#include "platform/sdl/back_end.h"
#include "platform/sdl/canvas_presenter.h"
#include "platform/sdl/sprite_batch.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SdlInput;

class SdlScreen : public Screen {
 public:
  struct FrameStats {
    int geometryCalls = 0;  // renderer draw calls made by the last present
    int quads = 0;          // quads those calls drew
    int dropped = 0;        // draws dropped before batching (off the canvas, empty)
  };

  SdlScreen(SdlInput& input, Clock& clock, bool windowed, bool softwareRenderer);
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  void setTitle(std::string_view title) override;
  // The picture the desktop shows for the window (task bar, switcher), set when
  // the window opens; none when empty.
  void setIcon(Pixels icon) { icon_ = std::move(icon); }
  bool open(int width, int height, int depth, int hz, int flags, std::string& error) override;
  void hidePointer() override;
  void cls() override;
  void drawRect(float x, float y, float w, float h) override;
  void drawImage(const Image& image, float x, float y, int frame) override;
  void flip(int pacing) override;

  // The canvas as drawn so far this frame, without presenting it.
  bool readPixels(Pixels& out);
  std::string rendererName() const;
  const FrameStats& lastFrame() const { return lastFrame_; }
  // True when presents wait for the display's vertical sync.
  bool vsyncPaced() const { return vsyncPaced_; }

  // kAuto (the default) chooses when the screen opens; kGpu or kCpu switches
  // at once when open (the frame being drawn is dropped) and holds on reopening.
  void setBackEnd(BackEnd backEnd);
  // The back end drawing now (kAuto only before the screen opens).
  BackEnd backEnd() const { return backEnd_; }

 private:
  bool createWindowAndRenderer(bool fullScreen, std::string& error);
  void setWindowIcon();
  void measureVsync();
  void centrePointer();
  bool uploadAtlas();
  int renderBatch();
  void fillCanvas(const Rgb& colour);
  void chooseBackEnd();
  void remakeRenderer(bool software);
  RendererFacts rendererFacts() const;
  bool cpuDraws() const { return presenter_ != nullptr; }
  bool canvasFillsOutput() const;
  void close();

  SdlInput& input_;
  Clock& clock_;
  bool windowed_;
  bool softwareRenderer_;
  std::string title_;
  Pixels icon_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  uint64_t textureVersion_ = 0;
  Atlas atlas_;
  SpriteBatch batch_;
  FramePacer pacer_;
  bool vsyncPaced_ = false;
  FrameStats lastFrame_;
  bool clearQueued_ = false;  // the batch's first quad is this frame's clear
  Rgb clearColour_;
  BackEnd asked_ = BackEnd::kAuto;
  BackEnd backEnd_ = BackEnd::kAuto;
  std::unique_ptr<CanvasPresenter> presenter_;  // while the CPU canvas draws
};

}  // namespace platform
