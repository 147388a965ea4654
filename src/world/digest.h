// A fingerprint of the whole world state: every object's fields in list
// order, the world's counters, the current flower and the random generator's
// state. Two runs with the same seed and input reach the same fingerprint, so
// comparing it before and after a change to the world's code shows that the
// change kept the meadow's behaviour to the last bit.
#pragma once
#include <cstdint>

uint64_t worldDigest();
