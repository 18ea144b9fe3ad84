// The window right after opening: default texts, switches, blank pictures, constants.
#include "core/setup/window_load.h"

#include <gtest/gtest.h>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

TEST(WindowLoad, DefaultTexts) {
  const std::map<int, std::string> expected = {
      {1, "1E-21"},   {11, "5976"},  {21, "21"},   {2, "-5"},  {12, "5"}, {22, "-4"}, {3, "2"},       {13, "6378"},
      {23, "3"},      {4, "1000"},   {5, "10"},    {7, "0"},   {8, "0"},  {9, "-9"},  {10, "9"},      {19, "9"},
      {20, "-2.455"}, {24, "2"},     {25, "0.05"}, {29, "2"},  {30, "7"}, {40, "10"}, {41, "3.1416"}, {50, "5"},
      {51, "0.4"},    {54, "0.005"}, {55, "1"},    {57, "10"}, {16, "0"}, {17, "0"},  {18, "0"}};
  Scenario w;
  for (int n : kTextFields) {
    // A field absent from the map is expected to open empty, so a default text added to the window
    // fails here until it is listed.
    auto it = expected.find(n);
    EXPECT_EQ(w.text(n), it == expected.end() ? "" : it->second) << "Text" << n;
  }
  // The decimal sign of the format reaches the default texts: 0.05 opens as 0,05, while 1E-21 has
  // no decimal sign and stays the same.
  Scenario comma(NumberFormat{','});
  EXPECT_EQ(comma.text(25), "0,05");
  EXPECT_EQ(comma.text(1), "1E-21");
}

TEST(WindowLoad, DefaultSwitches) {
  Scenario w;
  for (int c = 1; c <= kCheckBoxCount; ++c) EXPECT_EQ(w.p.checked(CheckBox{c}), c <= 5 || c == 18) << "Check" << c;
  std::set<int> on = {1, 6, 8, 11, 12, 17, 19};
  for (int o = 1; o <= kOptionButtonCount; ++o) EXPECT_EQ(w.p.selected(OptionButton{o}), on.count(o) == 1) << o;
  // Every frame has exactly one selected option.
  for (const auto& f : kOptionFrames) {
    int selected = 0;
    // A 0 in a frame's list stands for no button, since option numbers start at 1, and is passed
    // over.
    for (int o : f.options)
      if (o && w.p.selected(OptionButton{o})) ++selected;
    EXPECT_EQ(selected, 1) << f.name;
  }
}

TEST(WindowLoad, ConstantsAndBlankState) {
  Scenario w;
  EXPECT_EQ(w.m.Pi, 3.141592654);
  // Compared exactly, so the product is spelled out: a literal such as 6.67e-11 may round to a
  // different double.
  EXPECT_EQ(w.m.Ggrav, 1e-12 * 66.7);
  EXPECT_EQ(w.m.Kcoul, 9e9);
  EXPECT_EQ(w.m.DfiDiv, 100000);
  EXPECT_EQ(w.m.StartMode, 1);
  EXPECT_EQ(w.m.GraphsCleared, 0);
  EXPECT_FALSE(w.p.timerOn());
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.m.Active[i], 0);
  EXPECT_EQ(w.m.fiV1 + w.m.fiV2 + w.m.fiV3 + w.m.fiV4, 0);
  EXPECT_EQ(w.p.picture1().counts().clear, 1);
  EXPECT_EQ(w.p.picture1().counts().line, 0) << "no grid before the first start";
  EXPECT_EQ(w.p.picture2().counts().clear, 1);
}

TEST(WindowLoad, DfiButtonsHalveAndDoubleAndShowDfiAtOnce) {
  Scenario w;
  // The step is 2 / DfiDiv, so doubling it halves the divisor: two clicks take 100000 to 25000,
  // and 2 / 25000 is 0.00008. Button 8 goes the other way, back to 50000 and a step of 0.00004.
  w.click(9);
  w.click(9);
  EXPECT_EQ(2 / w.m.DfiDiv, 0.00008);
  EXPECT_EQ(w.p.text(TextField{45}), "0.00008") << "shown while stopped, before any step";
  w.click(8);
  EXPECT_EQ(w.m.DfiDiv, 50000);
  EXPECT_EQ(w.p.text(TextField{45}), "0.00004");
  // With "X,Y" on the field holds the arrival ordinate and is left alone.
  w.p.setText(TextField{45}, "7");
  w.p.setChecked(CheckBox{16}, true);
  w.click(8);
  EXPECT_EQ(w.p.text(TextField{45}), "7");
}

}  // namespace
}  // namespace kalvo
