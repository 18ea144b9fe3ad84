// What a running experiment takes for the fields it reads at every step.
#include <gtest/gtest.h>

#include "session/live_fields.h"

namespace kalvo {
namespace {

TEST(LiveFields, AreTheScalesAndTheFreeMotionsColour) {
  for (TextField f : {field::Mx, field::M, field::Mt, field::colour5}) EXPECT_TRUE(isLiveField(f)) << f.n;
  for (TextField f : {field::Xn, field::Dt, field::m1, field::T}) EXPECT_FALSE(isLiveField(f)) << f.n;
}

TEST(LiveFields, TakeANumberAndForAScaleOneTheRunCanDivideBy) {
  const NumberFormat comma{','};
  struct Case {
    TextField field;
    const char* text;
    std::optional<double> taken;
  };
  const Case cases[] = {
      {field::Mx, "0,5", 0.5},
      {field::Mx, "0", std::nullopt},
      {field::M, "-0", std::nullopt},
      {field::Mt, "", std::nullopt},
      {field::Mt, "abc", std::nullopt},
      {field::Mt, "0.5", std::nullopt},
      {field::M, "1E-320", std::nullopt},  // 1/x overflows: no scale to divide by
      {field::colour5, "0", 0.0},
      {field::colour5, "255", 255.0},
      {field::colour5, "x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(liveValue(c.field, c.text, comma), c.taken) << c.field.n << " " << c.text;
}

}  // namespace
}  // namespace kalvo
