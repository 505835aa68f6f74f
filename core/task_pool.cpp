#include "core/task_pool.h"

#include <system_error>

CTaskPool::~CTaskPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void CTaskPool::StartWorkers() {
  try {
    while (static_cast<int>(workers_.size()) < maxThreads_)
      workers_.emplace_back(&CTaskPool::Work, this, static_cast<int>(workers_.size()) + 1);
  } catch (const std::system_error&) {
    // Fewer threads then; with none at all the caller runs the tasks.
  }
}

void CTaskPool::Run(int count, const std::function<void(int, int)>& task) {
  if (count <= 0) return;
  if (workers_.empty()) StartWorkers();
  if (workers_.empty()) {
    for (int i = 0; i < count; ++i) task(i, 0);
    return;
  }
  std::unique_lock lock(mutex_);
  task_ = &task;
  count_ = count;
  next_ = done_ = 0;
  wake_.notify_all();
  // The caller takes tasks too: on a busy machine the workers may wait for a processor while it has one.
  while (next_ < count_) {
    const int index = next_++;
    lock.unlock();
    task(index, 0);
    lock.lock();
    ++done_;
  }
  finished_.wait(lock, [this] { return done_ == count_; });
  task_ = nullptr;
  count_ = next_ = 0;
}

void CTaskPool::Work(int slot) {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || next_ < count_; });
    if (stopping_) return;
    const int index = next_++;
    const std::function<void(int, int)>& task = *task_;
    lock.unlock();
    task(index, slot);
    lock.lock();
    if (++done_ == count_) finished_.notify_one();
  }
}
