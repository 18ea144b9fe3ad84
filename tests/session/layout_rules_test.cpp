// The rules both front ends place things by: the legend's corner, the
// oscillogram in its box with its labels, numbers shortened for a narrow field.
#include <gtest/gtest.h>

#include <algorithm>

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

// A field of `room` characters, "…" one of them, as a monospaced font has it.
size_t characters(std::string_view s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xc0) != 0x80; }));
}

struct ShortCase {
  const char* text;
  size_t room;
  const char* shown;
};

TEST(ShortenedNumber, LosesDigitsAfterTheSeparatorOnlyAndKeepsTheExponent) {
  const ShortCase cases[] = {
      {"12345", 3, "12345"},  // no decimal part: nothing left out
      {"-12345E-300", 4, "-12345E-300"},
      {"1,2345", 6, "1,2345"},
      {"1,2345", 5, "1,23…"},
      {"1,2345", 4, "1,2…"},
      {"1,2345", 3, "1,…"},
      {"1,2345", 1, "1,…"},  // none fits: the shortest
      {"-1,2345E-300", 11, "-1,23…E-300"},
      {"-1,2345E-300", 9, "-1,…E-300"},
      {"-1,2345E-300", 2, "-1,…E-300"},
      {"0.5", 2, "0.…"},
      {"0.5", 3, "0.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(shortenedNumber(c.text, [&](std::string_view s) { return characters(s) <= c.room; }), c.shown)
        << c.text << " in " << c.room;
}

// A text of any length costs tries as many as the field is wide, not one per
// digit: a 100 000-digit decimal part in a field of 20 characters is tried
// the whole once and then 20 forms at most, each no longer than the field.
TEST(ShortenedNumber, TriesAsManyFormsAsTheFieldHoldsWhateverTheLength) {
  const std::string decimals = "1," + std::string(100000, '7') + "E-300";
  const std::string integer = std::string(100000, '7') + ",5";
  struct Tries {
    size_t count = 0, longest = 0;
  };
  for (const std::string& text : {decimals, integer}) {
    Tries tries;
    const std::string shown = shortenedNumber(text, [&](std::string_view s) {
      if (s.size() != text.size()) tries.longest = std::max(tries.longest, characters(s));
      ++tries.count;
      return characters(s) <= 20;
    });
    if (text == decimals) {
      EXPECT_EQ(shown, "1," + std::string(12, '7') + "…E-300");
      EXPECT_LE(tries.count, 22u);
      EXPECT_LE(tries.longest, 21u);
    } else {
      EXPECT_EQ(shown, std::string(100000, '7') + ",…") << "the integer part stands whole";
      EXPECT_EQ(tries.count, 2u);
    }
  }
}

}  // namespace
}  // namespace kalvo
