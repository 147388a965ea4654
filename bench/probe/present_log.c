/* Loaded into the real game with LD_PRELOAD: writes the time of every
 * SDL_RenderPresent, in microseconds of the monotonic clock, one a line, to
 * the file named by PRESENT_LOG. The game itself is not changed. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*Present)(void*);

void SDL_RenderPresent(void* renderer) {
  static Present real = NULL;
  static FILE* log = NULL;
  if (!real) real = (Present)dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (!log && getenv("PRESENT_LOG")) log = fopen(getenv("PRESENT_LOG"), "w");
  real(renderer);
  if (log) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(log, "%lld\n", (long long)now.tv_sec * 1000000LL + now.tv_nsec / 1000);
    fflush(log);
  }
}
