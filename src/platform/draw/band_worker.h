// A second core for the canvas: one helper thread, kept for the life of the
// canvas, that draws its share of the rows while the calling thread draws
// the rest. Where threads do not exist (a browser build without them) the
// helper is never started and every share is drawn on the calling thread.
#pragma once
#include <functional>

#if !defined(QM_CPU_CANVAS_THREADS)
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define QM_CPU_CANVAS_THREADS 0
#else
#define QM_CPU_CANVAS_THREADS 1
#endif
#endif

#if QM_CPU_CANVAS_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace platform::cpu {

class BandWorker {
 public:
  // With `useThread` false (or no threads in this build) nothing is started.
  explicit BandWorker(bool useThread);
  ~BandWorker();
  BandWorker(const BandWorker&) = delete;
  BandWorker& operator=(const BandWorker&) = delete;

  // How many shares run() hands out: 2 with the helper, else 1.
  int shares() const { return threaded_ ? 2 : 1; }
  // Runs job(0) here and job(1) on the helper at the same time (or job(0)
  // alone without it); returns when both are done.
  void run(const std::function<void(int share)>& job);

 private:
  bool threaded_ = false;
#if QM_CPU_CANVAS_THREADS
  void loop();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  bool stopping_ = false;
  std::thread thread_;
#endif
};

}  // namespace platform::cpu
