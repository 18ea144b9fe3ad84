// The rules both front ends place things by: the legend's corner, the
// oscillogram in its box with its labels, numbers shortened for a narrow field.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "session/layout_rules.h"

namespace kalvo {
namespace {

struct LegendCase {
  const char* name;
  std::vector<std::pair<double, double>> keepFree;
  double left, top;  // where the legend goes in a 400 × 300 picture at zoom 1
};
void PrintTo(const LegendCase& c, std::ostream* os) { *os << c.name; }

class LegendCorner : public ::testing::TestWithParam<LegendCase> {};

// A 100 × 50 legend, 20 px from the edges (40 at the bottom and the left),
// 12 px of slack around it kept off the points.
TEST_P(LegendCorner, IsTheFirstThatCoversNoPointToKeepFree) {
  const auto& c = GetParam();
  const LayoutBox b = placeLegend(400, 300, 1, 100, 50, c.keepFree);
  EXPECT_EQ(b.left, c.left);
  EXPECT_EQ(b.top, c.top);
  EXPECT_EQ(b.width, 100);
  EXPECT_EQ(b.height, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LegendCorner,
    ::testing::Values(LegendCase{"NothingToKeepFreeUpperRight", {}, 280, 20},
                      LegendCase{"AStartUnderTheUpperRight", {{330, 40}}, 280, 210},
                      LegendCase{"JustOutsideTheSlackStays", {{267, 40}}, 280, 20},
                      LegendCase{"OnTheSlacksEdgeMoves", {{268, 40}}, 280, 210},
                      LegendCase{"BothRightCornersTaken", {{330, 40}, {330, 230}}, 40, 210},
                      LegendCase{"ThreeTakenUpperLeft", {{330, 40}, {330, 230}, {90, 230}}, 40, 20},
                      LegendCase{"EveryCornerTakenUpperRight", {{330, 40}, {330, 230}, {90, 230}, {90, 40}}, 280, 20}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(LegendCorner, MarginsAndSlackGrowWithTheZoom) {
  const LayoutBox b = placeLegend(800, 600, 2, 200, 100, {});
  EXPECT_EQ(b.left, 800 - 200 - 40);
  EXPECT_EQ(b.top, 40);
  // A point 20 px (10 at zoom 1) left of the box is within the doubled slack.
  EXPECT_EQ(placeLegend(800, 600, 2, 200, 100, {{540, 60}}).top, 600 - 100 - 80);
}

// Labels 30 × 14 (the unit 40 × 14): the margin is the widest label and half
// its height above, the picture no wider than 2.5 times its height, centred.
TEST(Oscillogram, FillsItsBoxButForTheLabelsAndKeepsItsShape) {
  auto sizes = [](std::string_view name) { return name == kOscUnitXLabel ? Size{40, 14} : Size{30, 14}; };
  const OscillogramLayout wide = placeOscillogram(1000, 200, sizes);
  const double height = 200 - 8 - 17;  // top 14/2 + 1, bottom 14 + 3
  EXPECT_EQ(wide.picture.top, 8);
  EXPECT_EQ(wide.picture.height, height);
  EXPECT_EQ(wide.picture.width, static_cast<int>(2.5 * height)) << "not flattened";
  const double room = 1000 - 35 - 5;
  EXPECT_EQ(wide.picture.left, 35 + static_cast<int>(room - wide.picture.width) / 2) << "centred";

  const OscillogramLayout narrow = placeOscillogram(300, 200, sizes);
  EXPECT_EQ(narrow.picture.left, 35);
  EXPECT_EQ(narrow.picture.width, 300 - 35 - 5);

  std::map<std::string, LayoutBox> at;
  for (const auto& l : narrow.labels) at[l.name] = l.box;
  ASSERT_EQ(at.size(), std::size(kOscYLabels) + std::size(kOscXLabels) + 1);
  const LayoutBox& p = narrow.picture;
  // "4" (the unit's row) at the top line, "−4" at the bottom one, both ending 5 px left of the picture.
  EXPECT_EQ(at["OscUnitY"].top, p.top - 7);
  EXPECT_EQ(at["OscYm4"].top, std::trunc(p.top + p.height - 1 - 7));
  EXPECT_EQ(at["OscY0"].left + 30, p.left - 5);
  // The time labels under their lines: 0 at the left edge, 12 of 14 cm along.
  EXPECT_EQ(at["OscX0"].left, std::trunc(p.left - 15));
  EXPECT_EQ(at["OscX12"].left, std::trunc(p.left + 12.0 / 14 * (p.width - 1) - 15));
  EXPECT_EQ(at["OscX12"].top, p.top + p.height + 1);
  EXPECT_EQ(at["OscUnitX"].left + 40, p.left + p.width - 1) << "the unit ends at the right edge";
}

struct ShortCase {
  const char* text;
  std::vector<std::string> candidates;
};

TEST(ShortenedNumbers, LoseDigitsAfterTheSeparatorOnlyAndKeepTheExponent) {
  const ShortCase cases[] = {
      {"12345", {"12345"}},
      {"-12345E-300", {"-12345E-300"}},
      {"1,2345", {"1,2345", "1,234…", "1,23…", "1,2…", "1,…", "1,…"}},
      {"-1,2345E-300", {"-1,2345E-300", "-1,234…E-300", "-1,23…E-300", "-1,2…E-300", "-1,…E-300", "-1,…E-300"}},
      {"0.5", {"0.5", "0.…", "0.…"}},
  };
  for (const auto& c : cases) EXPECT_EQ(shortenedNumbers(c.text), c.candidates) << c.text;
}

}  // namespace
}  // namespace kalvo
