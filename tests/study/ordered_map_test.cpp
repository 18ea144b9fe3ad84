// The ordered parallel map: order, the window bounded in bytes, cancel, a
// refusing consumer and a failing item.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "study/ordered_map.h"

namespace kalvo {
namespace {

// Items that take uneven times, so that later ones often finish first.
void unevenWork(int64_t k) { std::this_thread::sleep_for(std::chrono::microseconds((k * 7919) % 13 * 100)); }

// Callers must name T, since a lambda does not let it be deduced through std::function. The call
// returns only when the map has ended, so the callbacks may capture the test's locals by
// reference.
template <class T>
OrderedMapEnd runMap(int64_t count, int jobs, size_t windowBytes, std::function<T(int64_t)> compute,
                     std::function<bool(int64_t, T&&)> consume, std::function<bool()> cancel = nullptr,
                     std::function<size_t(const T&)> bytes = nullptr) {
  OrderedMapWork<T> work;
  work.jobs = jobs;
  work.windowBytes = windowBytes;
  work.compute = std::move(compute);
  work.consume = std::move(consume);
  work.cancel = std::move(cancel);
  work.bytes = std::move(bytes);
  return orderedParallelMap(count, work);
}

// Results of a given size: what waits is counted in bytes.
struct Window {
  int jobs;
  size_t windowBytes;
  size_t itemBytes;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const Window& c, std::ostream* os) {
  *os << "jobs " << c.jobs << ", window " << c.windowBytes << " bytes, item " << c.itemBytes << " bytes";
}

class OrderedMapWindows : public ::testing::TestWithParam<Window> {};

// The compute callback counts a result as waiting once it is built and the consumer takes it off
// again, so the highest count reached, times the item size, measures how far the window was
// overrun.
TEST_P(OrderedMapWindows, EveryItemOnceInOrderAndNeverMuchMoreThanTheWindowWaiting) {
  const int64_t count = 400;
  const Window w = GetParam();
  // These are atomic because compute runs on several workers. The plain vector below relies on
  // consume calls not overlapping.
  std::atomic<int64_t> waiting{0}, maxWaiting{0}, calls{0};
  std::vector<int64_t> seen;
  auto end = runMap<std::string>(
      count, w.jobs, w.windowBytes,
      [&](int64_t k) {
        ++calls;
        unevenWork(k);
        // The letter follows the index, so a result handed over under a neighbour's index is
        // noticed: item 27 is all 'b'.
        std::string result(w.itemBytes, static_cast<char>('a' + k % 26));
        // Finished and not yet consumed: waiting, or about to be handed over.
        int64_t now = ++waiting;
        // Raises the maximum without a lock: a failed exchange reloads m, and the loop ends once m
        // is at least now or the exchange succeeds.
        for (int64_t m = maxWaiting.load(); now > m && !maxWaiting.compare_exchange_weak(m, now);) {
        }
        return result;
      },
      [&](int64_t k, std::string&& v) {
        EXPECT_EQ(v, std::string(w.itemBytes, static_cast<char>('a' + k % 26)));
        seen.push_back(k);
        --waiting;
        return true;
      },
      nullptr, [](const std::string& v) { return v.capacity(); });
  EXPECT_EQ(end.delivered, count);
  EXPECT_FALSE(end.cancelled);
  EXPECT_FALSE(end.refused);
  // Together with the ordered list below, this shows that no item was computed twice.
  EXPECT_EQ(calls.load(), count);
  ASSERT_EQ(seen.size(), static_cast<size_t>(count));
  for (int64_t k = 0; k < count; ++k) EXPECT_EQ(seen[k], k);
  // The window, a quarter of it in the chunks started just before it filled, and
  // each worker's item in hand.
  const size_t perItem = w.itemBytes + sizeof(std::optional<std::string>) + sizeof(std::string);
  // For 4 jobs, a window of 4000 and items of 1000, with a 40-byte optional and a 32-byte string,
  // the limit is 4000 + 1000 + 8 * 1072 = 13576, so 13 waiting items pass and 14 fail.
  EXPECT_LE(static_cast<size_t>(maxWaiting.load()) * w.itemBytes,
            w.windowBytes + w.windowBytes / 4 + 2 * static_cast<size_t>(w.jobs) * perItem);
}

// The first and last rows have a window smaller than one item, where the map must still go forward
// instead of waiting for room that never comes.
INSTANTIATE_TEST_SUITE_P(Table, OrderedMapWindows,
                         ::testing::Values(Window{1, 1, 1000}, Window{4, 4000, 1000}, Window{4, 64000, 1000},
                                           Window{8, 3000, 1000}, Window{16, 1 << 20, 4000}, Window{16, 20000, 100000}),
                         [](const auto& test) {
                           // gtest allows only letters, digits and underscores in a test name, so
                           // the text of PrintTo, with its spaces and commas, cannot serve here.
                           return "jobs" + std::to_string(test.param.jobs) + "window" +
                                  std::to_string(test.param.windowBytes) + "item" +
                                  std::to_string(test.param.itemBytes);
                         });

// A slow first item does not hold the others up while the window has room: short
// items keep every worker busy, up to the window and no further.
TEST(OrderedMap, ShortItemsRunFarAheadOfASlowOneUpToTheWindow) {
  struct Case {
    size_t windowBytes;
    int64_t atLeast, atMost;  // items finished while item 0 runs
  };
  // The size the bytes callback reports plus the slot that holds the result, so that the first
  // window is room for about 200 items.
  const size_t item = 1000 + sizeof(std::optional<std::string>);
  // The first window stops the workers near 200 items, with slack for chunks already started. The
  // second, 1 GiB, cannot fill with 5000 items of about 1 KB, so all 4999 others may finish.
  for (Case c : {Case{200 * item, 150, 260}, Case{size_t{1} << 30, 4000, 4999}}) {
    std::atomic<int64_t> finished{0};
    int64_t finishedBeforeFirst = -1;
    auto end = runMap<std::string>(
        5000, 4, c.windowBytes,
        [&](int64_t k) {
          // Item 0 holds back delivery until enough others are done, but gives up after 500
          // sleeps, so a full window cannot hang the test.
          if (k == 0)
            for (int wait = 0; wait < 500 && finished.load() < c.atMost; ++wait)
              std::this_thread::sleep_for(std::chrono::milliseconds(1));
          ++finished;
          return std::string(1000, 'x');
        },
        [&](int64_t k, std::string&&) {
          // Item 0 has counted itself by now, hence the + 1 in the upper limit below.
          if (k == 0) finishedBeforeFirst = finished.load();
          return true;
        },
        nullptr, [](const std::string& v) { return v.size(); });
    EXPECT_EQ(end.delivered, 5000);
    EXPECT_GE(finishedBeforeFirst, c.atLeast) << "window " << c.windowBytes;
    EXPECT_LE(finishedBeforeFirst, c.atMost + 1) << "window " << c.windowBytes;
  }
}

TEST(OrderedMap, CancelKeepsADeliveredPrefixAndStartsNothingFar) {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> highest{-1};
  std::vector<int64_t> seen;
  // A million items would run far too long, so the cancel has to end the map. No bytes callback is
  // given and the window is stated as eight result slots.
  auto end = runMap<int64_t>(
      1000000, 4, 8 * sizeof(std::optional<int64_t>),
      [&](int64_t k) {
        // Recorded before the work is done, so items started but never delivered count too.
        for (int64_t h = highest.load(); k > h && !highest.compare_exchange_weak(h, k);) {
        }
        unevenWork(k);
        return k;
      },
      [&](int64_t k, int64_t&&) {
        seen.push_back(k);
        if (k == 50) stop = true;
        return true;
      },
      [&] { return stop.load(); });
  EXPECT_TRUE(end.cancelled);
  // Items 0 to 50 are in when the flag is set; results already finished may still follow, so only
  // a lower bound holds.
  EXPECT_GE(end.delivered, 51);
  EXPECT_EQ(static_cast<int64_t>(seen.size()), end.delivered);
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int64_t>(k));
  // Eight items of window and one for each of four workers: with 51 delivered, the highest index
  // started is at most 62.
  EXPECT_LT(highest.load(), end.delivered + 8 + 4) << "the window bounds how far ahead work started";
}

TEST(OrderedMap, ARefusingConsumerEndsTheMap) {
  int64_t last = -1;
  auto end = runMap<int64_t>(
      10000, 4, 16 * sizeof(std::optional<int64_t>), [](int64_t k) { return k; },
      [&](int64_t k, int64_t&&) {
        last = k;
        // The refused item still counts as delivered: 0 to 99 make 100, and no later item reaches
        // the consumer.
        return k < 99;
      },
      nullptr);
  EXPECT_TRUE(end.refused);
  EXPECT_FALSE(end.cancelled);
  EXPECT_EQ(end.delivered, 100);
  EXPECT_EQ(last, 99);
}

TEST(OrderedMap, AFailingItemIsRethrownAfterTheWorkersEnd) {
  std::vector<int64_t> seen;
  EXPECT_THROW(runMap<int64_t>(
                   1000, 4, 8 * sizeof(std::optional<int64_t>),
                   [](int64_t k) {
                     if (k == 30) throw std::runtime_error("item 30");
                     return k;
                   },
                   [&](int64_t k, int64_t&&) {
                     seen.push_back(k);
                     return true;
                   },
                   nullptr),
               std::runtime_error);
  // Items 0 to 29 come before the failing one. Fewer may have been delivered, as a later item can
  // fail while earlier ones still wait.
  EXPECT_LE(seen.size(), 30u);
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int64_t>(k));
}

// unique_ptr cannot be copied, so this would not compile if the map copied a result on its way to
// the consumer.
TEST(OrderedMap, MoveOnlyResultsAndNoItems) {
  auto none = runMap<std::unique_ptr<int>>(
      0, 4, 4, [](int64_t) { return std::make_unique<int>(0); }, [](int64_t, std::unique_ptr<int>&&) { return true; },
      nullptr);
  EXPECT_EQ(none.delivered, 0);
  int64_t sum = 0;
  auto some = runMap<std::unique_ptr<int>>(
      100, 3, 5 * sizeof(std::optional<std::unique_ptr<int>>),
      [](int64_t k) { return std::make_unique<int>(static_cast<int>(k)); },
      [&](int64_t, std::unique_ptr<int>&& p) {
        sum += *p;
        return true;
      },
      nullptr);
  EXPECT_EQ(some.delivered, 100);
  EXPECT_EQ(sum, 99 * 100 / 2);
}

// The map of a program without threads: the same order and the same ends (a
// refusing consumer, a cancel, a failing item) on the calling thread alone.
TEST(OrderedSerialMap, DeliversInOrderAndEndsAsTheParallelMapDoes) {
  // An index of -1 matches no item and so switches that ending off.
  struct Case {
    const char* name;
    int64_t count, refuseAt, cancelAfter, failAt;
    int64_t delivered;
    bool refused, cancelled, fails;
  };
  // On one thread the ends are exact: a cancel set while item 50 is consumed leaves 51 delivered,
  // where the parallel test can only ask for at least 51, and a failure at item 30 leaves 0 to 29.
  const Case cases[] = {
      {"every item", 100, -1, -1, -1, 100, false, false, false},
      {"no items", 0, -1, -1, -1, 0, false, false, false},
      {"refused at 99", 10000, 99, -1, -1, 100, true, false, false},
      {"cancelled after 50", 10000, -1, 50, -1, 51, false, true, false},
      {"item 30 fails", 1000, -1, -1, 30, 30, false, false, true},
  };
  for (const Case& c : cases) {
    std::vector<int64_t> seen;
    // A plain bool will do, as everything runs on the calling thread.
    bool stop = false;
    OrderedMapWork<int64_t> work;
    work.compute = [&](int64_t k) {
      if (k == c.failAt) throw std::runtime_error("item 30");
      return k;
    };
    work.consume = [&](int64_t k, int64_t&& v) {
      seen.push_back(v);
      if (k == c.cancelAfter) stop = true;
      return k != c.refuseAt;
    };
    work.cancel = [&] { return stop; };
    OrderedMapEnd end;
    if (c.fails) {
      EXPECT_THROW(orderedSerialMap(c.count, work), std::runtime_error) << c.name;
    } else {
      end = orderedSerialMap(c.count, work);
      EXPECT_EQ(end.delivered, c.delivered) << c.name;
      EXPECT_EQ(end.refused, c.refused) << c.name;
      EXPECT_EQ(end.cancelled, c.cancelled) << c.name;
    }
    // Checked after a throw as well: no OrderedMapEnd comes back then, so the list is the only
    // evidence of what was delivered.
    ASSERT_EQ(static_cast<int64_t>(seen.size()), c.delivered) << c.name;
    for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int64_t>(k)) << c.name;
  }
}

}  // namespace
}  // namespace kalvo
