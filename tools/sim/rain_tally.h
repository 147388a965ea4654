// What the rain has done in a run, told from outside the game between frames:
// a frame that planted leaves the cooldown at its full length (nothing else
// sets it there), and a chime moves the chime clock.
#pragma once
#include <cstdint>

#include "shell/rain.h"

namespace sim {

class RainTally {
 public:
  // Call once the chime clock has started, before the first frame.
  void start() { lastChime_ = shell::lastChimeTime; }
  // Call between two frames, after each one.
  void afterFrame() {
    if (shell::rainCooldown == shell::kPlantingCooldownFrames) ++plantings_;
    if (shell::lastChimeTime != lastChime_) ++chimes_;
    lastChime_ = shell::lastChimeTime;
  }
  long long plantings() const { return plantings_; }
  long long chimes() const { return chimes_; }

 private:
  uint32_t lastChime_ = 0;
  long long plantings_ = 0;
  long long chimes_ = 0;
};

}  // namespace sim
