// The real clock: the system's monotonic milliseconds in 32 wrapping bits,
// read and slept on across both of its wraps.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <cstdint>

#include "platform/sdl/sdl_clock.h"

using platform::elapsedMs;
using platform::SdlClock;

namespace {

uint32_t monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Seconds and nanoseconds are combined as 64-bit milliseconds, then cut to 32 bits so the value
  // wraps as the clock under test does.
  const uint64_t ms =
      static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000;
  return static_cast<uint32_t>(ms);
}

// A real clock shifted so that it now reads `reading`.
SdlClock clockReading(uint32_t reading) {
  SdlClock plain;
  // The offset is the wanted reading minus the present one, taken in 64 bits so that it can be
  // negative.
  return SdlClock(static_cast<int64_t>(reading) - static_cast<int64_t>(plain.millisecs()));
}

}  // namespace

TEST(SdlClock, CountsTheSystemsMonotonicMillisecondsNotTheGamesOwn) {
  SdlClock clock;
  const uint32_t before = monotonicMs();
  const uint32_t reading = clock.millisecs();
  const uint32_t after = monotonicMs();
  // The clock's reading must lie between the two system readings; elapsedMs compares across a
  // wrap, so the checks hold even if one falls between them.
  EXPECT_GE(elapsedMs(reading, before), 0) << reading << " against the system's " << before;
  EXPECT_GE(elapsedMs(after, reading), 0) << reading << " against the system's " << after;
}

TEST(SdlClock, SleepsToADeadlineAcrossTheWrap) {
  constexpr uint32_t kSleepMs = 80;
  struct Case {
    const char* what;
    uint32_t start;
    bool (*crossed)(uint32_t after);
  } cases[] = {
      {"past 2^32 to zero", 0xFFFFFFFFu - 40, [](uint32_t after) { return after < 0x10000u; }},
      {"past 2^31 into negative readings", 0x7FFFFFFFu - 40,
       [](uint32_t after) { return static_cast<int32_t>(after) < 0; }},
  };
  for (const Case& c : cases) {
    SdlClock clock = clockReading(c.start);
    const auto wallBefore = std::chrono::steady_clock::now();
    const uint32_t before = clock.millisecs();
    const uint32_t target = before + kSleepMs;
    clock.sleepUntil(target);
    const uint32_t after = clock.millisecs();
    const auto slept = std::chrono::steady_clock::now() - wallBefore;
    EXPECT_TRUE(c.crossed(after)) << c.what << ": " << c.start << " -> " << after;
    EXPECT_GE(elapsedMs(after, target), 0) << c.what << ": woke before the deadline";
    // One millisecond of slack allows for readings cut down to whole milliseconds.
    EXPECT_GE(slept, std::chrono::milliseconds(kSleepMs - 1)) << c.what;
  }
}
