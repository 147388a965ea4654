/* The machine's own stalls, beside a probe of the game: on every core it may
 * use, a thread held to that core sleeps 1 ms at a time for the given
 * seconds, and wherever a sleep came back late by more than the threshold
 * (the core gave it no time for that long) writes a line
 *
 *   <monotonic µs at wake> <µs since the wake before> <core>
 *
 * to the file. One thread a core, because a virtual machine can lose one of
 * its cores alone, and a stall of the core a program runs on is billed to
 * that program as CPU time. Awake for a few microseconds a millisecond, so
 * it takes next to no CPU from what it watches.
 *
 * usage: stall_meter SECONDS OUT [THRESHOLD_MS]    (threshold 20 ms by default) */
#define _GNU_SOURCE
#include <pthread.h>
#include <sched.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

struct Watch {
  int core;
  long long end_us, threshold_us;
};

static FILE* out;
static pthread_mutex_t out_lock = PTHREAD_MUTEX_INITIALIZER;

static long long now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

static void* watch(void* arg) {
  const struct Watch* w = arg;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(w->core, &one);
  pthread_setaffinity_np(pthread_self(), sizeof one, &one);
  const struct timespec tick = {0, 1000000};
  long long last = now_us();
  while (last < w->end_us) {
    nanosleep(&tick, NULL);
    const long long wake = now_us();
    if (wake - last > w->threshold_us) {
      pthread_mutex_lock(&out_lock);
      fprintf(out, "%lld %lld %d\n", wake, wake - last, w->core);
      fflush(out); /* written at once: the probe may end the meter with a signal */
      pthread_mutex_unlock(&out_lock);
    }
    last = wake;
  }
  return NULL;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    fprintf(stderr, "usage: stall_meter SECONDS OUT [THRESHOLD_MS]\n");
    return 2;
  }
  const double seconds = atof(argv[1]);
  const double threshold_ms = argc == 4 ? atof(argv[3]) : 20.0;
  out = fopen(argv[2], "w");
  if (!out || seconds <= 0 || threshold_ms <= 0) {
    fprintf(stderr, "stall_meter: bad arguments or cannot write %s\n", argv[2]);
    return 2;
  }
  cpu_set_t cores;
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  struct Watch watches[CPU_SETSIZE];
  pthread_t threads[CPU_SETSIZE];
  int count = 0;
  const long long end = now_us() + (long long)(seconds * 1e6);
  for (int core = 0; core < CPU_SETSIZE; ++core) {
    if (!CPU_ISSET(core, &cores)) continue;
    watches[count] = (struct Watch){core, end, (long long)(threshold_ms * 1000)};
    if (pthread_create(&threads[count], NULL, watch, &watches[count]) == 0) ++count;
  }
  for (int i = 0; i < count; ++i) pthread_join(threads[i], NULL);
  return fclose(out) == 0 && count > 0 ? 0 : 1;
}
