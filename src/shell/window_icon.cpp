#include "shell/window_icon.h"

#include <cstdint>
#include <string>

// From window_icon.S, which the build writes around the committed PNG.
extern "C" const uint8_t qm_window_icon_start[];
extern "C" const uint8_t qm_window_icon_end[];

namespace shell {

platform::Pixels windowIcon() {
  platform::Pixels icon;
  std::string error;
  const platform::Bytes png{qm_window_icon_start,
                            static_cast<size_t>(qm_window_icon_end - qm_window_icon_start)};
  if (!platform::decodePng(png, icon, error)) return {};
  return icon;
}

}  // namespace shell
