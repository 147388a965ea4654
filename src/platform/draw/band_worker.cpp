/*
 * Runs one job on two threads at once by passing a pointer to it through a mutex-guarded field:
 * run() publishes the pointer and wakes the helper, draws share 0 itself, then waits until the
 * helper clears the pointer. The destructor sets the stop flag under the same mutex and joins the
 * helper.
 */
#include "platform/draw/band_worker.h"

#include "platform/threads.h"

namespace platform::cpu {

BandWorker::BandWorker(bool useThread) : threaded_(useThread && hostHasThreads()) {
  if (threaded_) thread_ = std::thread([this] { loop(); });
}

BandWorker::~BandWorker() {
  if (!threaded_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void BandWorker::run(const std::function<void(int)>& job) {
  if (!threaded_) {
    job(0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = &job;
  }
  wake_.notify_one();
  job(0);
  std::unique_lock<std::mutex> lock(mutex_);
  // job_ is reset only after job(1) has returned, so the job, passed by reference, stays alive for
  // as long as the helper uses it.
  done_.wait(lock, [this] { return job_ == nullptr; });
}

void BandWorker::loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return job_ != nullptr || stopping_; });
    if (stopping_) return;
    const std::function<void(int)>* job = job_;
    // The lock is let go while the job runs, so run() can take it to wait on done_.
    lock.unlock();
    (*job)(1);
    lock.lock();
    job_ = nullptr;
    done_.notify_one();
  }
}

}  // namespace platform::cpu
