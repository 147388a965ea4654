/* Loaded into the real game with LD_PRELOAD, which is not changed: writes a
 * line for every SDL_RenderPresent to the file named by QM_PRESENT_LOG,
 *
 *   <monotonic µs after the present> <µs the game slept in SDL_Delay since the present before>
 *
 * so a frame's time can be told from the game's work in it. Used by the
 * planting probe (planting_probe.py) and the desktop's figures beside the
 * browser's (tests/web/bench_desktop.py). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}

static FILE* log_file;
/* Per thread: the sleeps written are those of the thread that presents (the frame loop's). */
static _Thread_local long long slept_us;

void SDL_RenderPresent(void* renderer) {
  static void (*present)(void*);
  if (!present) present = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (!log_file) {
    const char* path = getenv("QM_PRESENT_LOG");
    log_file = fopen(path ? path : "/dev/null", "w");
  }
  present(renderer);
  if (log_file) {
    fprintf(log_file, "%lld %lld\n", now_us(), slept_us);
    fflush(log_file);
  }
  slept_us = 0;
}

void SDL_Delay(uint32_t ms) {
  static void (*delay)(uint32_t);
  if (!delay) delay = (void (*)(uint32_t))dlsym(RTLD_NEXT, "SDL_Delay");
  const long long before = now_us();
  delay(ms);
  slept_us += now_us() - before;
}
