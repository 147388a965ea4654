#include "platform/sdl/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/batch_presenter.h"
#include "platform/sdl/canvas_presenter.h"
#include "platform/sdl/read_back.h"
#include "platform/sdl/renderer_facts.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/vsync_probe.h"

namespace platform {

namespace {

// The window's share of the desktop's usable area at most, when it cannot
// take the canvas's own size.
constexpr float kWindowShareOfDesktop = 0.9f;

}  // namespace

SdlScreen::SdlScreen(SdlInput& input, Clock& clock, bool windowed, bool softwareRenderer)
    : input_(input), clock_(clock), windowed_(windowed), softwareRenderer_(softwareRenderer) {
  input_.setWindowHooks(
      {[this] { switchFullScreen(); }, [this](bool overCanvas) { pointerMoved(overCanvas); }});
}

SdlScreen::~SdlScreen() {
  input_.setWindowHooks({});
  close();
}

void SdlScreen::close() {
  presenter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlScreen::setTitle(std::string_view title) {
  title_ = title;
  if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

bool SdlScreen::open(int width, int height, int depth, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "bad screen size";
    return false;
  }
  close();
  width_ = width;
  height_ = height;
  // Pixel art stays hard-edged at any window size.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // Input counts from the moment the window exists: what was typed before is
  // dropped now, and nothing after, so a key pressed while the window is
  // still black (the refresh rate being measured) reaches the title.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  input_.clear();
  if (!createWindowAndRenderer(depth != 0 && !windowed_, error)) return false;
  SDL_RenderSetLogicalSize(renderer_, width, height);
  list_.setCanvas(width, height);
  chooseBackEnd();
  vsyncPaced_ = keepVsync(renderer_);
  // Taking in the window system's events lets the renderer learn the size the
  // window really got; they stay queued for the input.
  SDL_PumpEvents();
  input_.setCanvas(width, height);
  centrePointer();
  pacer_.start(clock_.millisecs());
  return true;
}

bool SdlScreen::createWindowAndRenderer(bool fullScreen, std::string& error) {
  // Born ready for an OpenGL renderer: otherwise SDL makes the window again for
  // it, and a key pressed in the first window is lost with that window.
  Uint32 windowFlags = softwareRenderer_ ? 0 : SDL_WINDOW_OPENGL;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = width_, h = height_;
  SDL_DisplayMode desktop;
  if (fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    // Born at the desktop's size and place: where no window manager honours the
    // full-screen request (a bare X server), the window still covers the screen.
    windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    x = 0, y = 0, w = desktop.w, h = desktop.h;
  } else if (fullScreen) {
    windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(title_.c_str(), x, y, w, h, windowFlags);
  if (!window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  setWindowIcon();
  const Uint32 rendererFlags = softwareRenderer_
                                   ? SDL_RENDERER_SOFTWARE
                                   : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
  if (!renderer_ && !softwareRenderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    close();
    return false;
  }
  return true;
}

// SDL copies the pixels into the window system's own icon property, so the
// surface only borrows them for the call.
void SdlScreen::setWindowIcon() {
  if (icon_.rgba.empty()) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon_.rgba.data(), icon_.width, icon_.height, 32, icon_.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;  // the window simply keeps the desktop's default icon
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlScreen::centrePointer() {
  const int x = width_ / 2, y = height_ / 2;
  int windowX = x, windowY = y;
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &windowX,
                            &windowY);
  SDL_WarpMouseInWindow(window_, windowX, windowY);
  input_.movePointer(x, y);
}

void SdlScreen::hidePointer() {
  pointerHidden_ = true;
  SDL_ShowCursor(SDL_DISABLE);
}

void SdlScreen::pointerMoved(bool overCanvas) {
  if (!pointerHidden_ || !window_) return;
  SDL_ShowCursor(overCanvas || fullScreen() ? SDL_DISABLE : SDL_ENABLE);
}

bool SdlScreen::fullScreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlScreen::pointerShown() const { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

void SdlScreen::windowSize(int& w, int& h) const {
  w = h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
}

// The canvas's own size where the desktop has room for it, else the largest
// 4:3 window that fits; the size the player last gave the window after that.
void SdlScreen::windowedSize(int& w, int& h) const {
  w = windowedW_, h = windowedH_;
  if (w > 0 && h > 0) return;
  w = width_, h = height_;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &usable) != 0) return;
  const float fit = std::min({1.0f, usable.w * kWindowShareOfDesktop / width_,
                              usable.h * kWindowShareOfDesktop / height_});
  w = static_cast<int>(width_ * fit), h = static_cast<int>(height_ * fit);
}

void SdlScreen::switchFullScreen() {
  if (!window_ || !host::windowModesSwitch()) return;
  if (fullScreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    int w = 0, h = 0;
    windowedSize(w, h);
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  // As at opening: where no window manager honours the full-screen request
  // (a bare X server), the window still covers the screen.
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  }
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (pointerHidden_) SDL_ShowCursor(SDL_DISABLE);
}

void SdlScreen::setBackEnd(BackEnd backEnd) {
  asked_ = backEnd;
  if (renderer_ && backEnd != BackEnd::kAuto) chooseBackEnd();
}

// The variable outranks the caller; the caller outranks the renderer's kind.
// SDL's own software renderer, when the caller asked for it (read-back tests,
// screenshots), keeps the batch unless told otherwise.
void SdlScreen::chooseBackEnd() {
  const char* variable = std::getenv(kRendererVariable);
  BackEnd chosen = backEndAsked(variable);
  if (chosen == BackEnd::kAuto) chosen = asked_;
  if (chosen == BackEnd::kAuto)
    chosen = softwareRenderer_ ? BackEnd::kGpu : backEndFor(rendererFacts(renderer_));
  const bool onSoftware = rendererName() == "software";
  if (chosen == BackEnd::kCpu && !onSoftware) remakeRenderer(true);
  if (chosen == BackEnd::kGpu && onSoftware && !softwareRenderer_) remakeRenderer(false);
  // SDL's software renderer draws each quad as a blit to whole pixels, so a
  // trimmed quad would round its edges apart from the whole cell's and shift
  // the cell's texels by a pixel; there the batch draws cells whole.
  if (chosen == BackEnd::kCpu)
    presenter_ = std::make_unique<CanvasPresenter>(renderer_, width_, height_);
  else presenter_ = std::make_unique<BatchPresenter>(renderer_, rendererName() == "software");
  if (variable && backEnd_ != chosen)
    std::fprintf(stderr, "quillmoor: drawing on the %s (%s)\n", backEndName(chosen),
                 rendererName().c_str());
  backEnd_ = chosen;
}

// A new renderer on the same window. SDL's software renderer shows the CPU
// canvas as plain copies into the window's own pixels, where a GL that
// rasterises on the CPU would draw it as a textured quad and copy it again.
void SdlScreen::remakeRenderer(bool software) {
  presenter_.reset();
  SDL_DestroyRenderer(renderer_);
  // The window's pixels straight from the window system, not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Uint32 flags =
      software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    SDL_Log("cannot make a renderer again: %s", SDL_GetError());
    return;
  }
  SDL_RenderSetLogicalSize(renderer_, width_, height_);
}

// Paints the frame so far onto the renderer's back buffer.
bool SdlScreen::paintFrame() {
  if (!presenter_) return false;
  const bool drawn = presenter_->draw(list_, !canvasFillsOutput());
  lastFrame_ = presenter_->stats();
  return drawn;
}

bool SdlScreen::canvasFillsOutput() const {
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  return outputW == width_ && outputH == height_;
}

void SdlScreen::flip(int pacing) {
  if (!renderer_) return;
  paintFrame();
  SDL_RenderPresent(renderer_);
  list_.forget();
  // Keeps the window answering the system (and the renderer told of size
  // changes) in stretches where the game asks nothing of the input; the
  // events stay queued for the input to read.
  SDL_PumpEvents();
  host::afterPresent(pacing == kPaceToRefresh && !vsyncPaced_, pacer_, clock_);
}

bool SdlScreen::readPixels(Pixels& out) {
  if (!renderer_ || !paintFrame()) return false;
  return readCanvas(renderer_, width_, height_, out);
}

std::string SdlScreen::rendererName() const { return platform::rendererName(renderer_); }

}  // namespace platform
