// The screen on an SDL window and renderer. The game always sees a
// 1024 x 768 canvas: full screen takes the desktop's mode and scales the
// canvas with nearest sampling, letterboxed.
//
// The screen records each frame's drawing into a draw list and, when the
// frame is presented, hands the list to a presenter (presenter.h): the GPU
// batch or the CPU canvas, chosen when the screen opens from the renderer it
// got (back_end.h), unless the caller or QUILLMOOR_RENDERER says which.
//
// Alt+Enter switches between full screen and a resizable window, the canvas
// letterboxed in either; the hidden pointer shows again over the window's
// bars beside the canvas, never over the game.
//
// Pacing: the renderer is made with vsync, kept only where the display is
// seen to present at 60 Hz (vsync_probe.h); otherwise presents sleep on the
// 16/17 ms schedule of FramePacer.
#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/draw/draw_list.h"
#include "platform/image.h"
#include "platform/screen.h"
#include "platform/sdl/back_end.h"
#include "platform/sdl/presenter.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class SdlInput;

class SdlScreen : public Screen {
 public:
  SdlScreen(SdlInput& input, Clock& clock, bool windowed, bool softwareRenderer);
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  void setTitle(std::string_view title) override;
  // The picture the desktop shows for the window (task bar, switcher), set when
  // the window opens; none when empty.
  void setIcon(Pixels icon) { icon_ = std::move(icon); }
  bool open(int width, int height, int depth, std::string& error) override;
  void hidePointer() override;
  // Full screen (the desktop's mode) to a resizable window and back.
  void switchFullScreen();
  bool fullScreen() const;
  // Whether the system's pointer shows where it is now.
  bool pointerShown() const;
  // The window's size in screen pixels.
  void windowSize(int& w, int& h) const;
  void cls() override { list_.clear(state_.clsColor); }
  void drawRect(float x, float y, float w, float h) override { list_.addRect(state_, x, y, w, h); }
  void drawImage(const Image& image, float x, float y, int frame) override {
    list_.addImage(state_, image, x, y, frame);
  }
  void flip(int pacing) override;

  // The canvas as drawn so far this frame, without presenting it.
  bool readPixels(Pixels& out);
  // The frame being drawn becomes `list`, a frame recorded elsewhere drawn again.
  void setFrame(const DrawList& list) { list_ = list; }
  std::string rendererName() const;
  const FrameStats& lastFrame() const { return lastFrame_; }
  // True when presents wait for the display's vertical sync.
  bool vsyncPaced() const { return vsyncPaced_; }

  // kAuto (the default) chooses when the screen opens; kGpu or kCpu switches
  // at once when open and holds on reopening.
  void setBackEnd(BackEnd backEnd);
  // The back end drawing now (kAuto only before the screen opens).
  BackEnd backEnd() const { return backEnd_; }

 private:
  bool createWindowAndRenderer(bool fullScreen, std::string& error);
  void setWindowIcon();
  void centrePointer();
  void pointerMoved(bool overCanvas);
  void windowedSize(int& w, int& h) const;
  bool paintFrame();
  void chooseBackEnd();
  void remakeRenderer(bool software);
  bool canvasFillsOutput() const;
  void close();

  SdlInput& input_;
  Clock& clock_;
  bool windowed_;
  bool softwareRenderer_;
  std::string title_;
  bool pointerHidden_ = false;
  int windowedW_ = 0, windowedH_ = 0;  // the window's size when last windowed
  Pixels icon_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  DrawList list_{1024, 768};
  std::unique_ptr<Presenter> presenter_;
  FramePacer pacer_;
  bool vsyncPaced_ = false;
  FrameStats lastFrame_;
  BackEnd asked_ = BackEnd::kAuto;
  BackEnd backEnd_ = BackEnd::kAuto;
};

}  // namespace platform
