// Whether this build of the game may run work on other threads. A desktop
// can; a page served from a plain static host has no threads at all. Each
// build links one answer (threads.cpp, or web/threads_web.cpp).
#pragma once

namespace platform {

bool hostHasThreads();

}  // namespace platform
