/* Preloaded into the desktop game by bench_desktop.py: notes the monotonic
 * time of every present and how long the game slept since the one before,
 * so the desktop's frames are timed the way the page's are. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static FILE *log_file;
static double slept_ms;

void SDL_RenderPresent(void *renderer) {
  static void (*present)(void *);
  if (!present) present = (void (*)(void *))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (!log_file) {
    const char *path = getenv("QM_PRESENT_LOG");
    log_file = fopen(path ? path : "/dev/null", "w");
  }
  present(renderer);
  fprintf(log_file, "%.3f %.3f\n", now_ms(), slept_ms);
  fflush(log_file);
  slept_ms = 0;
}

void SDL_Delay(uint32_t ms) {
  static void (*delay)(uint32_t);
  if (!delay) delay = (void (*)(uint32_t))dlsym(RTLD_NEXT, "SDL_Delay");
  const double before = now_ms();
  delay(ms);
  slept_ms += now_ms() - before;
}
