// A web page on a static host: no shared memory, so no threads; long work
// runs in one pass on the page's own thread.
#include "platform/threads.h"

namespace platform {

bool hostHasThreads() { return false; }

}  // namespace platform
