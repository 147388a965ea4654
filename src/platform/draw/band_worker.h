// A second core for the canvas: one helper thread, kept for the life of the
// canvas, that draws its share of the rows while the calling thread draws
// the rest. Where the host has no threads (hostHasThreads(), a page on a
// static host) the helper is never started and every share is drawn on the
// calling thread.
#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform::cpu {

class BandWorker {
 public:
  // With `useThread` false (or no threads on this host) nothing is started.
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
  void loop();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void(int)>* job_ = nullptr;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform::cpu
