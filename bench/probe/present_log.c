/* Loaded into the real game with LD_PRELOAD, which is not changed: writes a
 * line for every SDL_RenderPresent to the file named by QM_PRESENT_LOG,
 *
 *   <monotonic µs after the present> <µs slept in SDL_Delay since the present before>
 *   <µs of CPU the presenting thread took since the present before>
 *
 * so a frame's time can be told from the game's sleep and its own work in it
 * (its frame loop's thread; helper threads are not counted). Used by the
 * planting probe (planting_probe.py) and the desktop's figures beside the
 * browser's (tests/web/bench_desktop.py). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long clock_us(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (long long)t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}
static long long now_us(void) { return clock_us(CLOCK_MONOTONIC); }

static FILE* log_file;
/* Per thread: the sleeps written are those of the thread that presents (the frame loop's). */
static _Thread_local long long slept_us;
static long long cpu_at_last_present;

void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  if (!present) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (!log_file) {
    const char* path = getenv("QM_PRESENT_LOG");
    log_file = fopen(path ? path : "/dev/null", "w");
  }
  present(renderer);
  const long long cpu = clock_us(CLOCK_THREAD_CPUTIME_ID);
  if (log_file) {
    fprintf(log_file, "%lld %lld %lld\n", now_us(), slept_us, cpu - cpu_at_last_present);
    fflush(log_file);
  }
  slept_us = 0;
  cpu_at_last_present = cpu;
}

void SDL_Delay(uint32_t ms) {
  static void (*delay)(uint32_t);
  if (!delay) delay = (void (*)(uint32_t))dlsym(RTLD_NEXT, "SDL_Delay");
  const long long before = now_us();
  delay(ms);
  slept_us += now_us() - before;
}
