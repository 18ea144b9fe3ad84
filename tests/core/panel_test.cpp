#include "core/panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/fault.h"
#include "core/memory_panel.h"
#include "core/model.h"
#include "core/once_panel.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "core/scenario.h"
#include "io/data_file.h"

namespace kalvo {
namespace {

// ---- a number written into a field reads back in the general form ----

struct WrittenCase {
  const char* name;
  char decimal;
  double value;
  const char* text;  // the general form: 15 significant digits, "E" beyond 1E+15 and below 1E-05
};

void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }
class WrittenNumber : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenNumber, ReadsBackInThePanelsForm) {
  const auto& c = GetParam();
  MemoryPanel p(NumberFormat{c.decimal});
  writeField(p, field::outX, c.value);
  EXPECT_EQ(p.text(field::outX), c.text);
  EXPECT_EQ(p.text(field::outX), c.text) << "a second read";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrittenNumber,
    ::testing::Values(WrittenCase{"Zero", '.', 0.0, "0"}, WrittenCase{"NegativeZero", ',', -0.0, "0"},
                      WrittenCase{"Integer", ',', 6378, "6378"}, WrittenCase{"FractionPoint", '.', -2.455, "-2.455"},
                      WrittenCase{"FractionComma", ',', -2.455, "-2,455"},
                      WrittenCase{"SmallestPlain", ',', 2e-5, "0,00002"},
                      WrittenCase{"TinyMantissa", ',', -1.5e-6, "-1,5E-06"}, WrittenCase{"Huge", '.', 1e15, "1E+15"},
                      WrittenCase{"Earth", ',', 5.976e24, "5,976E+24"},
                      WrittenCase{"FifteenDigits", ',', 3.14159265358979323, "3,14159265358979"},
                      WrittenCase{"Third", '.', 1.0 / 3, "0.333333333333333"}),
    [](const auto& test) { return std::string(test.param.name); });

// The last write wins, whatever its kind, also after the field has been read.
// The page's language changes its numbers' form: every number text is written
// with the new separator (a number waiting as a number takes it as it is
// written), the end angle kept beside a Y read-out too; a word stays.
TEST(PanelField, ANewNumberFormRewritesTheNumberTexts) {
  MemoryPanel p(NumberFormat{',', true});
  p.setText(TextField{19}, "8,5");
  p.setText(TextField{20}, "-2.455");  // typed with the point: a number too
  p.setText(TextField{1}, "синий");
  p.setNumber(TextField{31}, -2.25e-7);
  p.setText(kEndAngleField, "1,25");
  p.setYReadout(0.5);
  p.setNumberFormat(NumberFormat{'.'});
  EXPECT_EQ(p.text(TextField{19}), "8.5");
  EXPECT_EQ(p.text(TextField{20}), "-2.455");
  EXPECT_EQ(p.text(TextField{1}), "синий");
  EXPECT_EQ(p.text(TextField{31}), "-2.25E-07");
  EXPECT_EQ(p.text(kEndAngleField), "0.5");
  EXPECT_EQ(p.endAngleText(), "1.25");
  p.setNumberFormat(NumberFormat{',', true});
  EXPECT_EQ(p.text(TextField{19}), "8,5");
  EXPECT_EQ(p.endAngleText(), "1,25");
}

TEST(PanelField, ReadsTheLastWrite) {
  MemoryPanel p(NumberFormat{','});
  const TextField t{45};
  writeField(p, t, 1.5);
  writeField(p, t, 2.5);
  EXPECT_EQ(p.text(t), "2,5");
  writeField(p, t, 3.25);
  EXPECT_EQ(p.text(t), "3,25") << "a read does not freeze the field";
  p.setText(t, "синий");
  EXPECT_EQ(p.text(t), "синий");
  writeField(p, t, -4);
  EXPECT_EQ(p.text(t), "-4");
  p.setText(t, "");
  EXPECT_EQ(p.text(t), "");
  // Fields are independent.
  writeField(p, field::outEC1, 7);
  EXPECT_EQ(p.text(t), "");
  EXPECT_EQ(p.text(field::outEC1), "7");
}

TEST(PanelField, TheModelReadsTheNumberItWrote) {
  MemoryPanel p(NumberFormat{','});
  writeField(p, field::fiK2, 0.1 + 0.2);
  EXPECT_EQ(readField(p, field::fiK2), 0.3) << "15 digits, as the text the window shows";
}

// The number read from a field follows its text through every kind of write; a
// text that does not convert is a fault at every read, naming the field.
TEST(PanelField, TheNumberReadFollowsTheText) {
  MemoryPanel p(NumberFormat{','});
  const TextField t{29};
  p.setText(t, "2,5");
  EXPECT_EQ(readField(p, t), 2.5);
  EXPECT_EQ(readField(p, t), 2.5);
  // Blanks around the number and a negative exponent are accepted in a field, as parseNumber
  // accepts them.
  p.setText(t, " -7E-3 ");
  EXPECT_EQ(readField(p, t), -0.007);
  writeField(p, t, 1.0 / 3);
  EXPECT_EQ(readField(p, t), 0.333333333333333) << "the number of the 15-digit text";
  writeField(p, t, 12.5);
  // The field still holds 12,5; only this reading rounds it, and the tie goes to the even 12.
  EXPECT_EQ(readFieldInt16(p, t), 12) << "half to even";
  p.setText(t, "2.5");  // the point is not this panel's separator
  // Read twice, because a failed conversion must not be remembered as a number that the next read
  // would return.
  for (int k = 0; k < 2; ++k) {
    EXPECT_THROW(readField(p, t), Fault);
    ASSERT_TRUE(p.badField().has_value());
    EXPECT_EQ(p.badField()->n, 29);
  }
  // 40000 is a valid real but lies above 32767, so the same text reads one way and faults the
  // other.
  p.setText(t, "40000");
  EXPECT_EQ(readField(p, t), 40000);
  EXPECT_THROW(readFieldInt16(p, t), Fault);
  // A new text makes the field readable again after the faults.
  p.setText(t, "4");
  EXPECT_EQ(readFieldInt16(p, t), 4);
}

// Numbers just outside the valid range raise std::out_of_range, unlike the Fault raised for a text
// that does not convert, so a wrong control number in the code is not taken for a bad entry in a
// field.
TEST(PanelControls, AControlTheWindowLacksIsASlipNotAField) {
  MemoryPanel p;
  EXPECT_THROW(p.text(TextField{0}), std::out_of_range);
  EXPECT_THROW(p.setText(TextField{kLastTextField + 1}, "1"), std::out_of_range);
  EXPECT_THROW(p.setNumber(TextField{-1}, 1), std::out_of_range);
  EXPECT_THROW(p.checked(CheckBox{kCheckBoxCount + 1}), std::out_of_range);
  EXPECT_THROW(p.select(OptionButton{0}), std::out_of_range);
}

TEST(PanelControls, SelectingAnOptionDeselectsItsFrameOnly) {
  MemoryPanel p;
  p.select(trajectoryShown(2));
  p.select(kSphereField);
  p.select(trajectoryShown(5));
  EXPECT_FALSE(p.selected(trajectoryShown(2)));
  EXPECT_TRUE(p.selected(trajectoryShown(5)));
  EXPECT_TRUE(p.selected(kSphereField)) << "another frame";
  p.setChecked(CheckBox{kCheckBoxCount}, true);
  EXPECT_TRUE(p.checked(CheckBox{kCheckBoxCount}));
  EXPECT_FALSE(p.checked(trajectoryOn(1)));
}

// ---- the operation's panel passes numbers on as numbers ----

// Records how the fields were written.
class WriteLog : public MemoryPanel {
 public:
  using MemoryPanel::MemoryPanel;
  // Each override logs the call and then passes it to MemoryPanel, so the fields keep working
  // while the order and kind of the calls are recorded.
  void setText(TextField t, std::string_view text) override {
    log.push_back("text " + std::to_string(t.n));
    MemoryPanel::setText(t, text);
  }
  void setNumber(TextField t, double v) override {
    log.push_back("number " + std::to_string(t.n));
    MemoryPanel::setNumber(t, v);
  }
  double number(TextField t) const override {
    log.push_back("read " + std::to_string(t.n));
    return MemoryPanel::number(t);
  }
  // Mutable because number() is const and still has to add its entry.
  mutable std::vector<std::string> log;
};

TEST(OncePerOperation, PassesNumbersAndTextsOnAsTheyCame) {
  WriteLog inner(NumberFormat{','});
  OncePerOperation p(inner);
  writeField(p, field::outX, 0.125);
  p.setText(field::outVX, "x");
  EXPECT_EQ(readField(p, field::outX), 0.125);
  EXPECT_EQ(inner.log, (std::vector<std::string>{"number 31", "text 32", "read 31"}));
  EXPECT_EQ(p.text(field::outX), "0,125");
}

// ---- a whole run reads the same with texts formed at once or when read ----

// Forms every number's text when it is written, as a panel without its own
// setNumber does.
class EagerPanel : public MemoryPanel {
 public:
  using MemoryPanel::MemoryPanel;
  // The qualified call skips MemoryPanel's own setNumber and runs the one of the base class Panel.
  void setNumber(TextField t, double v) override { Panel::setNumber(t, v); }
};

struct RunCase {
  const char* name;
  char decimal;
  OptionButton selectedOption;  // the trajectory whose read-outs are shown
  // How many times TimerTick runs between the two button clicks; with 0 only the clicks act.
  int steps;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
class LazyReadouts : public ::testing::TestWithParam<RunCase> {};

TEST_P(LazyReadouts, EveryFieldReadsAsIfFormattedAtOnce) {
  const auto& c = GetParam();
  const auto dir = testing::freshDataDir();
  Model lazyModel, eagerModel;
  DataFileSink lazyData(dir / "lazy" / "kalvo.dat"), eagerData(dir / "eager" / "kalvo.dat");
  MemoryPanel lazy(NumberFormat{c.decimal}, &lazyData);
  EagerPanel eager(NumberFormat{c.decimal}, &eagerData);
  std::filesystem::create_directories(dir / "lazy");
  std::filesystem::create_directories(dir / "eager");
  auto both = [&](auto action) {
    action(lazyModel, static_cast<Panel&>(lazy));
    action(eagerModel, static_cast<Panel&>(eager));
  };
  both([&](Model& m, Panel& p) {
    LoadWindow(m, p);
    p.select(c.selectedOption);
    ClickButton(m, p, Command::Start);
    for (int k = 0; k < c.steps; ++k) TimerTick(m, p);
    ClickButton(m, p, Command::DfiDown);  // "--" rewrites Dfi's read-out
  });
  for (int n : kTextFields) EXPECT_EQ(lazy.text(TextField{n}), eager.text(TextField{n})) << controlName(TextField{n});
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

INSTANTIATE_TEST_SUITE_P(Runs, LazyReadouts,
                         ::testing::Values(RunCase{"StartOnly", '.', trajectoryShown(1), 0},
                                           RunCase{"CycloidComma", ',', trajectoryShown(2), 150},
                                           RunCase{"ArcPoint", '.', trajectoryShown(4), 700},
                                           RunCase{"FreeComma", ',', trajectoryShown(5), 40}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kalvo
