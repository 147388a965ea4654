// One step of simulation per object per frame, chosen by the object's kind.
#pragma once
#include <cstddef>

#include "world/tdo.h"

// Updates `object` by its kind. The update may append new objects to
// worldList (seeds, foliage, milestone bees), so the list may move in memory
// meanwhile; the object itself stays put.
void updateByKind(TDO& object);

// Forgets the cloud's running clock; resetWorld() calls it.
void resetCloudClock();
