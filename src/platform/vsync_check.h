// Whether the display's vsync can pace the game at 60 frames a second. Start-up
// times a few presents: vsync is kept once three in a row each take one 60 Hz
// frame (16 ms, give or take 1 ms) within the first second. Otherwise (a driver
// that presents at once, a display at 30, 75 or 144 Hz, a busy machine) the game
// turns vsync off and sleeps on FramePacer's schedule instead.
#pragma once
#include <cmath>

namespace platform {

class VsyncCheck {
 public:
  static constexpr double kFrameMs = 1000 / 60;  // whole milliseconds: 16
  static constexpr double kToleranceMs = 1.0;
  static constexpr int kPresentsNeeded = 3;
  static constexpr double kLongestCheckMs = 1000.0;

  // One present, which took `presentMs` from its start to its return.
  void notePresent(double presentMs) {
    const bool onBeat = std::fabs(presentMs - kFrameMs) <= kToleranceMs;
    inRow_ = onBeat ? inRow_ + 1 : 0;
  }
  // True once the answer is known, `sinceStartMs` after the first present began.
  bool done(double sinceStartMs) const { return keepVsync() || sinceStartMs >= kLongestCheckMs; }
  // Vsync paces the game; false: the game sleeps between frames itself.
  bool keepVsync() const { return inRow_ >= kPresentsNeeded; }

 private:
  int inRow_ = 0;
};

}  // namespace platform
