// A screen with no window and no painter: it keeps the drawing state, paces
// a clock like the real one and, when asked to, records each frame twice:
// as the calls the game made (what the game's own tests check), and as the
// draw list a painter would be handed (what the sim writes and paints).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/draw/draw_list.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace platform {

// One drawing call as the game made it, with the state it was made in.
struct DrawCommand {
  enum Kind { kCls, kRect, kImage } kind;
  DrawState state;               // the drawing state the command was given
  float x = 0, y = 0;            // position before the origin is added
  float w = 0, h = 0;            // rectangles only
  const Image* image = nullptr;  // images only; valid while the image lives
  int frame = 0;
};

class HeadlessScreen : public Screen {
 public:
  // `input` is cleared and its pointer centred when the screen opens.
  HeadlessScreen(Clock& clock, Input& input) : clock_(clock), input_(input) {}

  void setTitle(std::string_view title) override { title_ = title; }
  bool open(int width, int height, int depth, std::string& error) override;
  void hidePointer() override { pointerHidden_ = true; }

  void cls() override;
  void drawRect(float x, float y, float w, float h) override;
  void drawImage(const Image& image, float x, float y, int frame) override;
  // Sleeps the clock to the next 16/17 ms deadline; starts a new recording.
  void flip(int pacing) override;

  // Recording is off by default: a long headless run then costs nothing per draw.
  void setRecording(bool on) { recording_ = on; }
  // The calls of the frame being drawn (cleared by flip) and of the last presented one.
  const std::vector<DrawCommand>& currentFrame() const { return current_; }
  const std::vector<DrawCommand>& lastFrame() const { return last_; }
  // The frame being drawn and the last presented one, as draw lists.
  const DrawList& currentList() const { return list_; }
  const DrawList& lastList() const { return lastList_; }
  long long imageDraws() const { return imageDraws_; }
  long long presents() const { return presents_; }
  const std::string& title() const { return title_; }
  bool pointerHidden() const { return pointerHidden_; }
  bool isOpen() const { return open_; }

 private:
  Clock& clock_;
  Input& input_;
  FramePacer pacer_;
  std::string title_;
  bool open_ = false;
  bool pointerHidden_ = false;
  bool recording_ = false;
  std::vector<DrawCommand> current_;
  std::vector<DrawCommand> last_;
  DrawList list_{0, 0};
  DrawList lastList_{0, 0};
  long long imageDraws_ = 0;
  long long presents_ = 0;
};

}  // namespace platform
