#pragma once
// An ordered parallel map: items 0 … count−1 are computed by a pool of worker
// threads, and every result is handed to one consumer on the calling thread in
// item order, as soon as it and all earlier ones are done.
//
// At most `window` items are computed or waiting at any time (a worker that would
// run further ahead waits), so memory is bounded by the window, whatever the count.
// Cancelling stops the workers from starting further items; results computed after
// the cancel are dropped (they may be cut short), those delivered stay delivered,
// and there is never a gap: what was delivered is always items 0 … n−1.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kalvo {

struct OrderedMapEnd {
  int64_t delivered = 0;   // items handed to the consumer: 0 … delivered−1
  bool cancelled = false;  // cancel() became true before everything was delivered
  bool refused = false;    // the consumer returned false (its item counts as delivered)
};

// compute(k) → T runs on the workers (concurrently for different k; it must not
// share mutable state without its own locking). consume(k, T&&) → bool runs on the
// calling thread, in order; false stops the map. cancel() may be called from any
// thread at any time. jobs ≥ 1 threads compute (the calling thread only consumes);
// window ≥ jobs. An exception from compute or consume stops the map and is
// rethrown here after the workers have ended.
template <class T>
OrderedMapEnd orderedParallelMap(int64_t count, int jobs, int64_t window,
                                 const std::function<T(int64_t)>& compute,
                                 const std::function<bool(int64_t, T&&)>& consume,
                                 const std::function<bool()>& cancel) {
  jobs = static_cast<int>(std::clamp<int64_t>(jobs, 1, std::max<int64_t>(count, 1)));
  window = std::max<int64_t>(window, jobs);
  // Slot k % window holds item k from its completion until it is consumed.
  std::vector<std::optional<T>> slots(static_cast<size_t>(std::min(window, std::max<int64_t>(count, 1))));
  window = static_cast<int64_t>(slots.size());
  std::vector<char> finished(slots.size(), 0);
  std::mutex mutex;
  std::condition_variable workerWake, consumerWake;
  int64_t next = 0;      // first item not yet started
  int64_t consumed = 0;  // first item not yet consumed
  bool stop = false;
  std::exception_ptr failure;
  auto cancelled = [&] { return cancel && cancel(); };

  auto worker = [&] {
    std::unique_lock lock(mutex);
    for (;;) {
      workerWake.wait(lock, [&] { return stop || next >= count || next < consumed + window; });
      if (stop || next >= count) return;
      int64_t k = next++;
      lock.unlock();
      std::optional<T> result;
      std::exception_ptr error;
      try {
        if (!cancelled()) result.emplace(compute(k));
      } catch (...) {
        error = std::current_exception();
      }
      bool keep = result && !cancelled();  // a result finished after a cancel may be cut short
      lock.lock();
      if (error && !failure) failure = error;
      if (error || !keep) stop = true;
      if (keep) slots[k % window] = std::move(result);
      finished[k % window] = 1;
      // The consumer waits for item `consumed` only: waking it for a later one
      // would cost a futex call per item for nothing.
      if (k == consumed || stop) consumerWake.notify_one();
      if (stop) workerWake.notify_all();
    }
  };

  std::vector<std::thread> pool;
  pool.reserve(jobs);
  for (int j = 0; j < jobs; ++j) pool.emplace_back(worker);

  OrderedMapEnd end;
  {
    std::unique_lock lock(mutex);
    while (consumed < count) {
      consumerWake.wait_for(lock, std::chrono::milliseconds(50),
                            [&] { return finished[consumed % window] || stop || cancelled(); });
      if (!finished[consumed % window] || !slots[consumed % window]) {
        if (stop || cancelled()) break;
        continue;
      }
      T item = std::move(*slots[consumed % window]);
      slots[consumed % window].reset();
      finished[consumed % window] = 0;
      int64_t k = consumed;
      lock.unlock();
      bool more = false;
      try {
        more = consume(k, std::move(item));
      } catch (...) {
        lock.lock();
        failure = std::current_exception();
        break;
      }
      lock.lock();
      ++consumed;
      workerWake.notify_one();  // one more slot of the window is free
      if (!more) {
        end.refused = true;
        break;
      }
    }
    stop = true;
    end.delivered = consumed;
    end.cancelled = consumed < count && !end.refused && !failure && cancelled();
  }
  workerWake.notify_all();
  for (auto& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  return end;
}

}  // namespace kalvo
