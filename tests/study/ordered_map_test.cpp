// The ordered parallel map: order, the bounded window, cancel, a refusing
// consumer and a failing item.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

#include "study/ordered_map.h"

namespace kalvo {
namespace {

// Items that take uneven times, so that later ones often finish first.
void unevenWork(int64_t k) {
  std::this_thread::sleep_for(std::chrono::microseconds((k * 7919) % 13 * 100));
}

struct Window {
  int jobs;
  int64_t window;
};

class OrderedMapWindows : public ::testing::TestWithParam<Window> {};

TEST_P(OrderedMapWindows, EveryItemOnceInOrderAndNeverMoreThanTheWindowAhead) {
  const int64_t count = 400;
  std::atomic<int64_t> consumed{0}, maxAhead{0}, calls{0};
  std::vector<int64_t> seen;
  auto end = orderedParallelMap<int64_t>(
      count, GetParam().jobs, GetParam().window,
      [&](int64_t k) {
        // Started items minus consumed ones: computing or waiting.
        int64_t ahead = k + 1 - consumed.load();
        for (int64_t m = maxAhead.load(); ahead > m && !maxAhead.compare_exchange_weak(m, ahead);) {}
        ++calls;
        unevenWork(k);
        return k * k;
      },
      [&](int64_t k, int64_t&& v) {
        EXPECT_EQ(v, k * k);
        seen.push_back(k);
        ++consumed;
        return true;
      },
      nullptr);
  EXPECT_EQ(end.delivered, count);
  EXPECT_FALSE(end.cancelled);
  EXPECT_FALSE(end.refused);
  EXPECT_EQ(calls.load(), count);
  ASSERT_EQ(seen.size(), static_cast<size_t>(count));
  for (int64_t k = 0; k < count; ++k) EXPECT_EQ(seen[k], k);
  EXPECT_LE(maxAhead.load(), std::max<int64_t>(GetParam().window, GetParam().jobs));
}

INSTANTIATE_TEST_SUITE_P(Table, OrderedMapWindows,
                         ::testing::Values(Window{1, 1}, Window{4, 4}, Window{4, 16}, Window{8, 3}, Window{16, 64}),
                         [](const auto& info) {
                           return "jobs" + std::to_string(info.param.jobs) + "window" +
                                  std::to_string(info.param.window);
                         });

TEST(OrderedMap, CancelKeepsADeliveredPrefixAndStartsNothingFar) {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> highest{-1};
  std::vector<int64_t> seen;
  auto end = orderedParallelMap<int64_t>(
      1000000, 4, 8,
      [&](int64_t k) {
        for (int64_t h = highest.load(); k > h && !highest.compare_exchange_weak(h, k);) {}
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
  EXPECT_GE(end.delivered, 51);
  EXPECT_EQ(static_cast<int64_t>(seen.size()), end.delivered);
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int64_t>(k));
  EXPECT_LT(highest.load(), end.delivered + 8 + 4) << "the window bounds how far ahead work started";
}

TEST(OrderedMap, ARefusingConsumerEndsTheMap) {
  int64_t last = -1;
  auto end = orderedParallelMap<int64_t>(
      10000, 4, 16, [](int64_t k) { return k; },
      [&](int64_t k, int64_t&&) {
        last = k;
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
  EXPECT_THROW(orderedParallelMap<int64_t>(
                   1000, 4, 8,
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
  EXPECT_LE(seen.size(), 30u);
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(seen[k], static_cast<int64_t>(k));
}

TEST(OrderedMap, MoveOnlyResultsAndNoItems) {
  auto none = orderedParallelMap<std::unique_ptr<int>>(
      0, 4, 4, [](int64_t) { return std::make_unique<int>(0); },
      [](int64_t, std::unique_ptr<int>&&) { return true; }, nullptr);
  EXPECT_EQ(none.delivered, 0);
  int64_t sum = 0;
  auto some = orderedParallelMap<std::unique_ptr<int>>(
      100, 3, 5, [](int64_t k) { return std::make_unique<int>(static_cast<int>(k)); },
      [&](int64_t, std::unique_ptr<int>&& p) {
        sum += *p;
        return true;
      },
      nullptr);
  EXPECT_EQ(some.delivered, 100);
  EXPECT_EQ(sum, 99 * 100 / 2);
}

}  // namespace
}  // namespace kalvo
