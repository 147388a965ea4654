// The icon the game's window carries: the desktop icon's 64 px picture, built
// into the program like every other picture it shows.
#pragma once
#include "platform/image.h"

namespace shell {

// The decoded icon; empty if the built-in picture does not decode.
platform::Pixels windowIcon();

}  // namespace shell
