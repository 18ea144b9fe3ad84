#include "core/model_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/print_real.h"

namespace kalvo {
namespace {

// The largest number of initialisers the aggregate T takes: its number of
// members (an initialiser converts to any member's type, so none is spread over
// the elements of an array member).
struct AnyItem {
  template <class T>
  operator T() const;
};

template <class T, size_t... I>
constexpr bool initialisedBy(std::index_sequence<I...>) {
  return requires { T{(void(I), AnyItem{})...}; };
}

template <class T, size_t N = 0>
constexpr size_t memberCount() {
  if constexpr (initialisedBy<T>(std::make_index_sequence<N + 1>{}))
    return memberCount<T, N + 1>();
  else
    return N;
}

size_t alignedUp(size_t offset, size_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

struct Piece {
  std::string name;
  size_t offset, size, alignment;
};

// Every item of the model is visited once, and nothing else is in it: the
// visited items, the light state and the line's trigonometry are all of its
// members, and laid out in order with only the padding their alignment forces
// they fill the whole object.
TEST(ModelItems, VisitsEveryItemOnce) {
  static_assert(std::is_aggregate_v<Model>);
  Model m;
  size_t bytes = 0;
  std::set<std::string> names;
  const auto* base = reinterpret_cast<const char*>(&m);
  auto offset = [&](const auto& member) { return static_cast<size_t>(reinterpret_cast<const char*>(&member) - base); };
  std::vector<Piece> pieces = {{"light", offset(m.light), sizeof(LightState), alignof(LightState)},
                               {"fi1Trig", offset(m.fi1Trig), sizeof(LineTrigonometry), alignof(LineTrigonometry)}};
  visitModelItems(m, [&](const char* name, const auto& item) {
    bytes += sizeof(item);
    EXPECT_TRUE(names.insert(name).second) << name;
    pieces.push_back({name, static_cast<size_t>(reinterpret_cast<const char*>(&item) - base), sizeof(item),
                      alignof(std::decay_t<decltype(item)>)});
  });
  size_t whole = sizeof(Model) - sizeof(LightState) - sizeof(LineTrigonometry);
  EXPECT_LE(bytes, whole);
  EXPECT_EQ(memberCount<Model>(), names.size() + 2) << "an item is missing from the list";

  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.offset < b.offset; });
  size_t end = 0;
  for (const Piece& piece : pieces) {
    EXPECT_EQ(piece.offset, alignedUp(end, piece.alignment)) << "bytes not visited before " << piece.name;
    end = piece.offset + piece.size;
  }
  EXPECT_EQ(alignedUp(end, alignof(Model)), sizeof(Model)) << "bytes not visited at the end";
}

// The runner lists the integrator's items among the model's, where they stood
// when they were part of it: its vectors after Sv, Tst after T. Each of its
// members once, and the model's items in their own order.
TEST(ModelItems, TheRunnersListHasTheIntegratorsItemsInTheirPlace) {
  Model m;
  IntegratorState rk;
  std::vector<std::string> model, run, integrator;
  visitModelItems(m, [&](const char* name, const auto&) { model.push_back(name); });
  const auto* base = reinterpret_cast<const char*>(&rk);
  visitModelAndIntegratorItems(m, rk, [&](const char* name, const auto& item) {
    run.push_back(name);
    const auto* at = reinterpret_cast<const char*>(&item);
    if (at >= base && at < base + sizeof rk) integrator.push_back(name);
  });
  EXPECT_EQ(integrator, (std::vector<std::string>{"DSv", "Sv0", "Rk1", "Rk2", "Rk3", "Rk4", "Tst"}));
  EXPECT_EQ(memberCount<IntegratorState>(), integrator.size()) << "an item is missing from the list";

  std::vector<std::string> expected = model;
  auto after = [&](const char* item, std::vector<std::string> inserted) {
    auto at = std::find(expected.begin(), expected.end(), item);
    ASSERT_NE(at, expected.end()) << item;
    expected.insert(at + 1, inserted.begin(), inserted.end());
  };
  after("Sv", {"DSv", "Sv0", "Rk1", "Rk2", "Rk3", "Rk4"});
  after("T", {"Tst"});
  EXPECT_EQ(run, expected);
}

TEST(ModelItems, AllZeroAtCreation) {
  Model m;
  visitModelItems(m, [&](const char* name, const auto& item) {
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(item)>>) {
      EXPECT_EQ(item, 0) << name;
    } else {
      for (auto v : item) EXPECT_EQ(v, 0) << name;
    }
  });
}

}  // namespace
}  // namespace kalvo
