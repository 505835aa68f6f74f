#pragma once
// A few threads, started at the first batch and joined when the module goes, that run batches of tasks while the
// caller waits. Starting threads costs far more than a frame's filter work, so they are kept.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CTaskPool {
 public:
  // Up to `threads` workers (at least one).
  explicit CTaskPool(int threads) : maxThreads_(threads < 1 ? 1 : threads) {}
  ~CTaskPool();
  CTaskPool(const CTaskPool&) = delete;
  CTaskPool& operator=(const CTaskPool&) = delete;

  // Runs task(0, slot) .. task(count - 1, slot), taken in that order by the workers and the caller, and returns
  // once all have finished. `slot` tells the thread running the task: 0 the caller, 1 .. Slots() - 1 the workers,
  // so that tasks may share what one thread keeps (a buffer) without a lock.
  // One batch at a time: the caller is the only one who submits. Without any worker the caller runs them.
  void Run(int count, const std::function<void(int task, int slot)>& task);
  // The caller and the workers there may be.
  int Slots() const { return maxThreads_ + 1; }

 private:
  void Work(int slot);
  void StartWorkers();

  const int maxThreads_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::vector<std::thread> workers_;
  const std::function<void(int, int)>* task_ = nullptr;
  int count_ = 0, next_ = 0, done_ = 0;
  bool stopping_ = false;
};
