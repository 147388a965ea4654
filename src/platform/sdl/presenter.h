// What shows a frame's draw list on an SDL renderer: one of the two game
// painters (the GPU batch or the CPU canvas) with the renderer calls that
// put its result on the back buffer. The screen chooses one when it opens
// (back_end.h) and knows nothing else of how it paints.
#pragma once
#include "platform/draw/draw_list.h"

namespace platform {

struct FrameStats {
  int geometryCalls = 0;  // renderer draw calls made by the last present
  int quads = 0;          // quads or boxes those calls drew
  int dropped = 0;        // draws that came to nothing (off the canvas, empty, wholly clear)
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Paints `list` onto the renderer's back buffer, at the renderer's logical
  // size, with black letterbox bars when `barsShow` (the output is larger
  // than the canvas). False when the renderer refuses.
  virtual bool draw(const DrawList& list, bool barsShow) = 0;
  // What the last draw() made of its list.
  virtual FrameStats stats() const = 0;
};

}  // namespace platform
