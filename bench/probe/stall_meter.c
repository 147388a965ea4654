/* The machine's own stalls, beside a probe of the game: sleeps 1 ms at a
 * time for the given seconds, and wherever a sleep came back late by more
 * than the threshold (the machine gave no CPU for that long) writes a line
 * "<monotonic µs at wake> <µs since the wake before>" to the file. Awake for
 * a few microseconds a millisecond, so it takes next to no CPU from what it
 * watches.
 *
 * usage: stall_meter SECONDS OUT [THRESHOLD_MS]    (threshold 20 ms by default) */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    fprintf(stderr, "usage: stall_meter SECONDS OUT [THRESHOLD_MS]\n");
    return 2;
  }
  const double seconds = atof(argv[1]);
  const long long threshold_us = (long long)((argc == 4 ? atof(argv[3]) : 20.0) * 1000);
  FILE* out = fopen(argv[2], "w");
  if (!out || seconds <= 0 || threshold_us <= 0) {
    fprintf(stderr, "stall_meter: bad arguments or cannot write %s\n", argv[2]);
    return 2;
  }
  const struct timespec tick = {0, 1000000};
  const long long end = now_us() + (long long)(seconds * 1e6);
  long long last = now_us();
  while (last < end) {
    nanosleep(&tick, NULL);
    const long long wake = now_us();
    if (wake - last > threshold_us) {
      /* Written at once: the probe may end the meter with a signal. */
      fprintf(out, "%lld %lld\n", wake, wake - last);
      fflush(out);
    }
    last = wake;
  }
  return fclose(out) == 0 ? 0 : 1;
}
