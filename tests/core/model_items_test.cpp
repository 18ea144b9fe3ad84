#include "core/model_items.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/print_real.h"

namespace kalvo {
namespace {

// Every item of the model is visited once: the visited bytes and the light state
// make up the whole object, apart from alignment padding.
TEST(ModelItems, VisitsEveryItemOnce) {
  Model m;
  size_t bytes = 0;
  std::set<std::string> names;
  visitModelItems(m, [&](const char* name, const auto& item) {
    bytes += sizeof(item);
    EXPECT_TRUE(names.insert(name).second) << name;
  });
  size_t whole = sizeof(Model) - sizeof(LightState);
  EXPECT_LE(bytes, whole);
  EXPECT_LT(whole - bytes, 8u) << "an item is missing from the list";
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
