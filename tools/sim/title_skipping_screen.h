// A headless screen that presses Space the moment it opens, so the title ends
// after its first frame, as a player's quick key press would.
#pragma once
#include <string>

#include "platform/headless/headless_screen.h"
#include "platform/input.h"

namespace sim {

class TitleSkippingScreen : public platform::HeadlessScreen {
 public:
  TitleSkippingScreen(platform::Clock& clock, platform::Input& input)
      : HeadlessScreen(clock, input), input_(input) {}
  bool open(int width, int height, int depth, std::string& error) override {
    if (!HeadlessScreen::open(width, height, depth, error)) return false;
    input_.pressKey(platform::kKeySpace);
    input_.releaseKey(platform::kKeySpace);
    return true;
  }

 private:
  platform::Input& input_;
};

}  // namespace sim
