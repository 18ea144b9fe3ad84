// The window right after opening: default texts, switches, blank pictures, constants.
#include "core/setup/window_load.h"

#include <gtest/gtest.h>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

TEST(WindowLoad, DefaultTexts) {
  const std::map<int, std::string> expected = {
      {field::m1.n, "1E-21"},  {field::m2.n, "5976"},  {field::ExpM.n, "21"},     {field::q1.n, "-5"},
      {field::q2.n, "5"},      {field::ExpQ.n, "-4"},  {field::M.n, "2"},         {field::Rz.n, "6378"},
      {field::ExpRz.n, "3"},   {field::C1.n, "1000"},  {field::Kj1.n, "10"},      {field::VXn.n, "0"},
      {field::VYn.n, "0"},     {field::Xn.n, "-9"},    {field::Yn.n, "9"},        {field::Xk.n, "9"},
      {field::Yk.n, "-2.455"}, {field::KRz3.n, "2"},   {field::Dn.n, "0.05"},     {field::Mx.n, "2"},
      {field::X30.n, "7"},     {field::X40.n, "10"},   {field::fiK2.n, "3.1416"}, {field::colour5.n, "5"},
      {field::Mt.n, "0.4"},    {field::Dt.n, "0.005"}, {field::NCg.n, "1"},       {field::NCf.n, "10"},
      {field::Fx.n, "0"},      {field::Fy.n, "0"},     {field::Kj.n, "0"}};
  Scenario w;
  // Walking kTextFields rather than the map checks the blank fields too: a field with no entry in
  // expected must open as an empty string, so a new default needs an entry here.
  for (int n : kTextFields) {
    auto it = expected.find(n);
    EXPECT_EQ(w.text(TextField{n}), it == expected.end() ? "" : it->second) << "Text" << n;
  }
  // The separator chosen at construction reaches the default texts: 0.05 opens as "0,05", while
  // "1E-21" has no decimal point and stays as it is.
  Scenario comma(NumberFormat{','});
  EXPECT_EQ(comma.text(field::Dn), "0,05");
  EXPECT_EQ(comma.text(field::m1), "1E-21");
}

TEST(WindowLoad, DefaultSwitches) {
  Scenario w;
  for (int c = 1; c <= kCheckBoxCount; ++c)
    EXPECT_EQ(w.p.checked(CheckBox{c}), c <= 5 || c == kChannelXY.n) << "Check" << c;
  // Holds bare option numbers, so the loop below checks both ways: the listed options must be on
  // and every other number up to kOptionButtonCount off.
  std::set<int> on = {trajectoryShown(1).n, kSphereField.n, kOverTime.n, kDegree2.n,
                      kArrivalXAbove.n,     kVarLaw.n,      kFalling.n};
  for (int o = 1; o <= kOptionButtonCount; ++o) EXPECT_EQ(w.p.selected(OptionButton{o}), on.count(o) == 1) << o;
  // Every frame has exactly one selected option.
  for (const auto& f : kOptionFrames) {
    int selected = 0;
    // Entries numbered 0 stand for no button and are skipped before selected() is asked about
    // them.
    for (OptionButton o : f.options)
      if (o.n != 0 && w.p.selected(o)) ++selected;
    EXPECT_EQ(selected, 1) << f.name;
  }
}

TEST(WindowLoad, ConstantsAndBlankState) {
  Scenario w;
  EXPECT_EQ(w.m.Pi, 3.141592654);
  // The comparison is exact, so the expected value is written as a product; the literal 6.67e-11
  // could differ from it in the last bit.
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
  w.click(Command::DfiUp);
  w.click(Command::DfiUp);
  // Each DfiUp halves the divisor, 100000 to 50000 to 25000, and the step shown is 2 / DfiDiv,
  // here 2 / 25000 = 0.00008.
  EXPECT_EQ(2 / w.m.DfiDiv, 0.00008);
  EXPECT_EQ(w.p.text(field::Dfi), "0.00008") << "shown while stopped, before any step";
  w.click(Command::DfiDown);
  EXPECT_EQ(w.m.DfiDiv, 50000);
  EXPECT_EQ(w.p.text(field::Dfi), "0.00004");
  // With "X,Y" on the field holds the arrival ordinate and is left alone.
  w.p.setText(field::Dfi, "7");
  // The 7 is a marker: with the switch off, this DfiDown would double the divisor to 100000 and
  // replace it with 0.00002.
  w.p.setChecked(kArrivalXY, true);
  w.click(Command::DfiDown);
  EXPECT_EQ(w.p.text(field::Dfi), "7");
}

}  // namespace
}  // namespace kalvo
