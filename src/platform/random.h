// The game's one random service: the Park–Miller "minimal standard" generator
// (multiplier 48271, modulus 2^31 - 1, Schrage's method), shared by everything.
// Deterministic for a given seed, so a headless run can be replayed exactly.
#pragma once
#include <cstdint>

namespace platform {

// Seeds the generator: the top bit is cleared; a state of 0 or 2^31 - 1 becomes 4660.
void seedRandom(int32_t seed);
// The generator's current state (4660 before any seeding).
int32_t randomState();
// Uniform in [0, 1); advances the state twice.
double randomFraction();
// Uniform in [lo, hi) for bounds given in either order.
double randomReal(double a, double b);
// Uniform over the integers lo..hi inclusive, bounds in either order.
int randomInt(int a, int b);

// One draw as its caller asked for it: a bare fraction, or a range with its
// bounds in the order they were given.
struct RandomDraw {
  enum Kind { kFraction, kReal, kInteger };
  Kind kind = kFraction;
  double a = 0, b = 0;
};

// Where the fractions behind every draw come from. The game always uses the
// generator; a test may put a source of its own in its place to choose what
// each draw gives and to see which draws are made, in which order. The ranges
// are still mapped from the fraction here, by the code the game runs.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A fraction in [0, 1) for `draw`.
  virtual double fractionFor(const RandomDraw& draw) = 0;
};
// Makes `source` serve every draw from now on; nullptr goes back to the generator.
void setRandomSource(RandomSource* source);

}  // namespace platform
