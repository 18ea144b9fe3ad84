#pragma once
// An ordered parallel map: items 0 … count−1 are computed by a pool of worker
// threads, and every result is handed to one consumer on the calling thread in
// item order, as soon as it and all earlier ones are done.
//
// What waits for its turn is bounded in bytes, not in items: a worker starts
// further items only while the finished-but-waiting results hold less than
// `windowBytes` (each result's own bytes, by `bytes`, and its slot), so short
// items keep every worker busy far ahead of a slow one, and large ones cannot
// pile up. Beyond the window, the workers' current items may add one chunk each.
// Workers take consecutive items in chunks of about a millisecond of work (fewer
// towards the end, so that all finish together) and hand a chunk over at once:
// a lock and at most one wake-up per chunk, not per item.
//
// Cancelling stops the workers from starting further items; results computed after
// the cancel are dropped (they may be cut short), those delivered stay delivered,
// and there is never a gap: what was delivered is always items 0 … n−1.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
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

template <class T>
struct OrderedMapWork {
  int jobs = 1;                               // worker threads (the calling thread only consumes)
  size_t windowBytes = 1;                     // finished-but-waiting results, in bytes, before workers pause
  std::function<T(int64_t)> compute;          // on the workers, concurrently for different k
  std::function<bool(int64_t, T&&)> consume;  // on the calling thread, in order; false stops
  std::function<bool()> cancel;               // any thread, any time; true stops
  std::function<size_t(const T&)> bytes;      // a result's heap bytes; none: only its slot counts
};

namespace ordered_map_detail {

// How many items a worker takes next: about kChunkTime of work at the pace of its
// last chunk, at most an eighth of what is left per worker (the tail spreads over
// all of them), and never so many results that one chunk fills much of the window.
inline int64_t chunkSize(std::chrono::nanoseconds perItem, size_t bytesPerItem, int64_t left, int jobs,
                         size_t windowBytes) {
  constexpr std::chrono::nanoseconds kChunkTime = std::chrono::milliseconds(1);
  constexpr int64_t kMaxChunk = 1024;
  if (perItem.count() <= 0) return 1;  // the first item: its time is not known yet
  int64_t byTime = kChunkTime / perItem;
  int64_t byTail = left / (8 * static_cast<int64_t>(jobs));
  int64_t byBytes =
      static_cast<int64_t>(windowBytes / (4 * static_cast<size_t>(jobs) * std::max<size_t>(bytesPerItem, 1)));
  return std::clamp<int64_t>(std::min({byTime, byTail, byBytes}), 1, kMaxChunk);
}

}  // namespace ordered_map_detail

// The map on the calling thread alone, item after item: for a program without
// threads (wasm in node: emscripten's C++ exceptions do not work in a build
// with threads).
// The consumer sees what the parallel map gives it, in the same order.
template <class T>
OrderedMapEnd orderedSerialMap(int64_t count, const OrderedMapWork<T>& work) {
  auto cancelled = [&] { return work.cancel && work.cancel(); };
  OrderedMapEnd end;
  for (int64_t k = 0; k < count; ++k) {
    if (cancelled()) break;
    T item = work.compute(k);
    if (cancelled()) break;  // a result finished after a cancel may be cut short
    ++end.delivered;
    if (!work.consume(k, std::move(item))) {
      end.refused = true;
      break;
    }
  }
  end.cancelled = end.delivered < count && !end.refused;
  return end;
}

// An exception from compute or consume stops the map and is rethrown here after
// the workers have ended.
template <class T>
OrderedMapEnd orderedParallelMap(int64_t count, const OrderedMapWork<T>& work) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return orderedSerialMap(count, work);
#endif
  const int jobs = static_cast<int>(std::clamp<int64_t>(work.jobs, 1, std::max<int64_t>(count, 1)));
  const size_t windowBytes = std::max<size_t>(work.windowBytes, 1);
  auto sizeOf = [&](const T& item) { return sizeof(std::optional<T>) + (work.bytes ? work.bytes(item) : 0); };
  std::mutex mutex;
  std::condition_variable workerWake, consumerWake;
  // ahead[i] holds item taken + i from its completion until the consumer takes it.
  std::deque<std::optional<T>> ahead;
  size_t waitingBytes = 0;  // of the results finished and not yet consumed
  int64_t next = 0;         // first item not yet started
  int64_t taken = 0;        // first item the consumer has not taken out of ahead
  int64_t consumed = 0;     // first item not yet consumed
  bool stop = false;
  std::exception_ptr failure;
  auto cancelled = [&] { return work.cancel && work.cancel(); };

  auto worker = [&] {
    using Clock = std::chrono::steady_clock;
    std::chrono::nanoseconds perItem{0};
    size_t bytesPerItem = 0;
    std::vector<T> done;
    std::unique_lock lock(mutex);
    for (;;) {
      workerWake.wait(lock, [&] { return stop || next >= count || waitingBytes < windowBytes; });
      if (stop || next >= count) return;
      const int64_t first = next;
      const int64_t n =
          std::min(count - next, ordered_map_detail::chunkSize(perItem, bytesPerItem, count - next, jobs, windowBytes));
      next += n;
      lock.unlock();
      std::exception_ptr error;
      const auto t0 = Clock::now();
      size_t chunkBytes = 0;
      try {
        for (int64_t k = first; k < first + n && !cancelled(); ++k) {
          done.push_back(work.compute(k));
          chunkBytes += sizeOf(done.back());
        }
      } catch (...) {
        error = std::current_exception();
      }
      // A result finished after a cancel may be cut short.
      const bool whole = !error && static_cast<int64_t>(done.size()) == n && !cancelled();
      if (!done.empty()) {
        perItem = (Clock::now() - t0) / static_cast<int64_t>(done.size());
        bytesPerItem = chunkBytes / done.size();
      }
      lock.lock();
      if (error && !failure) failure = error;
      if (!whole) {
        stop = true;
        consumerWake.notify_one();
        workerWake.notify_all();
        done.clear();
        continue;
      }
      const auto at = static_cast<size_t>(first - taken);
      if (ahead.size() < at + static_cast<size_t>(n)) ahead.resize(at + static_cast<size_t>(n));
      for (int64_t i = 0; i < n; ++i) ahead[at + static_cast<size_t>(i)] = std::move(done[static_cast<size_t>(i)]);
      waitingBytes += chunkBytes;
      done.clear();
      // The consumer waits for the first item it has not taken only: waking it
      // for a later one would cost a futex call for nothing.
      if (first == taken) consumerWake.notify_one();
    }
  };

  std::vector<std::thread> pool;
  pool.reserve(static_cast<size_t>(jobs));
  for (int j = 0; j < jobs; ++j) pool.emplace_back(worker);

  OrderedMapEnd end;
  std::vector<T> batch;
  {
    std::unique_lock lock(mutex);
    while (consumed < count) {
      consumerWake.wait_for(lock, std::chrono::milliseconds(50),
                            [&] { return (!ahead.empty() && ahead.front()) || stop || cancelled(); });
      // Every finished item in order, taken at once: one lock for the lot.
      while (!ahead.empty() && ahead.front()) {
        batch.push_back(std::move(*ahead.front()));
        ahead.pop_front();
        ++taken;
      }
      if (batch.empty()) {
        if (stop || cancelled()) break;
        continue;
      }
      lock.unlock();
      size_t freed = 0, given = 0;
      bool more = true;
      try {
        for (; given < batch.size() && more; ++given) {
          freed += sizeOf(batch[given]);
          more = work.consume(consumed + static_cast<int64_t>(given), std::move(batch[given]));
        }
      } catch (...) {
        lock.lock();
        failure = std::current_exception();
        consumed += static_cast<int64_t>(given);  // the throwing item is not delivered
        break;
      }
      batch.clear();
      lock.lock();
      consumed += static_cast<int64_t>(given);
      waitingBytes -= std::min(waitingBytes, freed);
      workerWake.notify_all();  // room in the window again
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
