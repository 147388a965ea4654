/*
 * The desktop build's answer, which is always yes, other threads may run.
 */
#include "platform/threads.h"

namespace platform {

bool hostHasThreads() { return true; }

}  // namespace platform
