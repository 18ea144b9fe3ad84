// The readable names of the window's controls, and names from outside made
// printable on a terminal.
#include "core/control_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/printable.h"

namespace kalvo {
namespace {

// One row ties two spellings and a caption to a single control: for the first row, "line" and
// "Check1" must both lead to the same reference, whose caption reads "1-прямая". Rows are filled
// by position and all three members have the same type, so two swapped strings would still
// compile.
struct Named {
  const char* readable;
  // The kind and the number written together; numberedName must give back exactly this spelling.
  const char* numbered;
  // Not a key: "--" is the caption of both falling and DfiDown, and "1-прямая" of both line and
  // showLine.
  const char* label;
};

// The window's own numbering and captions of its switches and buttons, and of
// the input fields whose readable name is not their label.
constexpr Named kWindow[] = {
    {"line", "Check1", "1-прямая"},
    {"cycloid", "Check2", "2-циклоида"},
    {"parabola", "Check3", "3-парабола"},
    {"arc", "Check4", "4-дуга"},
    {"free", "Check5", "5-нет"},
    {"dataFile", "Check6", "File"},
    {"AutoDn", "Check14", "AutoDn"},
    {"AutoPn", "Check15", "AutoPn"},
    {"arrivalXY", "Check16", "X,Y"},
    {"mass3", "Check17", "m3, q3"},
    {"showLine", "Option1", "1-прямая"},
    {"showCycloid", "Option2", "2-циклоида"},
    {"showParabola", "Option3", "3-парабола"},
    {"showArc", "Option4", "4-дуга"},
    {"plane", "Option5", "плоское"},
    {"sphere", "Option6", "сфера"},
    {"showFree", "Option7", "5-"},
    {"overTime", "Option8", "время"},
    {"overPath", "Option9", "путь"},
    {"degree1", "Option10", "1"},
    {"degree2", "Option11", "2"},
    {"XaboveXk", "Option12", "X>Xk"},
    {"XbelowXk", "Option13", "X<Xk"},
    {"YaboveYk", "Option14", "Y>Yk"},
    {"YbelowYk", "Option15", "Y<Yk"},
    {"constLaw", "Option16", "const"},
    {"varLaw", "Option17", "var"},
    {"growing", "Option18", "+"},
    {"falling", "Option19", "--"},
    {"start", "Command1", "Начать    эксперимент"},
    {"stop", "Command2", "Остановить"},
    {"resume", "Command3", "Продолжить"},
    {"exit", "Command4", "Выход"},
    {"clear", "Command5", "Очистить графики"},
    {"about", "Command6", "About"},
    {"preview", "Command7", "Показать  траектории"},
    {"DfiDown", "Command8", "--"},
    {"DfiUp", "Command9", "+"},
    {"step", "Command10", "Сделать 1 шаг решения"},
    {"light", "Command11", "Свет"},
    {"V0", "Command12", "V0"},
    {"Xn", "Text9", "Xн"},
    {"Yn", "Text10", "Yн"},
    {"Xk", "Text19", "Xк"},
    {"Yk", "Text20", "Yк"},
    {"VXn", "Text7", "VX"},
    {"VYn", "Text8", "VY"},
    {"Dt", "Text54", "шаг"},
    {"fiK2", "Text41", "Y"},
    {"outX", "Text31", "X"},
    {"NCg", "Text55", "NC графики"},
    {"NCf", "Text57", "NC файла"},
};

// The number alone is not enough, since Check1, Option1 and Command1 all carry 1.
bool sameControl(ControlRef a, ControlRef b) { return a.kind == b.kind && a.n == b.n; }

TEST(ControlNames, EachReadableNameIsTheWindowsControl) {
  for (const Named& c : kWindow) {
    SCOPED_TRACE(c.readable);
    auto byName = findControl(c.readable);
    auto byNumber = findControl(c.numbered);
    // Both results are dereferenced below, so a failed lookup ends the whole test here, and later
    // rows go unchecked.
    ASSERT_TRUE(byName && byNumber);
    EXPECT_TRUE(sameControl(*byName, *byNumber)) << "is " << numberedName(*byName);
    EXPECT_EQ(numberedName(*byName), c.numbered);
    const ControlInfo* info = controlInfo(*byName);
    ASSERT_NE(info, nullptr);
    // Compares the characters; EXPECT_EQ on two char pointers would compare their addresses.
    EXPECT_STREQ(info->label, c.label);
    EXPECT_STREQ(info->name, c.readable);
  }
  // The trajectories' switches, as the program reaches them by number.
  const char* on[] = {"line", "cycloid", "parabola", "arc", "free"};
  // The option numbers do not simply run along with the trajectories: showFree is Option7, because
  // Option5 is plane. So trajectoryShown(5) must give 7, while trajectoryOn(5) gives 5.
  const char* shown[] = {"showLine", "showCycloid", "showParabola", "showArc", "showFree"};
  for (int i = 1; i <= 5; ++i) {
    // Dereferencing without a check relies on the loop above: these names are all rows of kWindow,
    // so a missing one has already ended the test.
    EXPECT_TRUE(sameControl(*findControl(on[i - 1]), {ControlRef::Check, trajectoryOn(i).n})) << i;
    EXPECT_TRUE(sameControl(*findControl(shown[i - 1]), {ControlRef::Option, trajectoryShown(i).n})) << i;
  }
}

// One name, one control: every row's readable and numbered names lead back to
// it, and no two rows share either.
TEST(ControlNames, OneToOneWithTheControls) {
  // Kept apart so that a failure tells which kind of name is repeated; insert reports false in its
  // second member when the name is already there.
  std::set<std::string> readable, numbered;
  // Taken by reference because the row's address is compared below; a copy would never match it.
  for (const ControlInfo& c : controlTable()) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(readable.insert(c.name).second) << "the name is given twice";
    EXPECT_TRUE(numbered.insert(numberedName(c.ref)).second);
    auto back = findControl(c.name);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sameControl(*back, c.ref)) << numberedName(*back) << " instead of " << numberedName(c.ref);
    auto byNumber = findControl(numberedName(c.ref));
    ASSERT_TRUE(byNumber);
    EXPECT_TRUE(sameControl(*byNumber, c.ref));
    // Compares addresses: the lookup must return this very row, not an equal one.
    EXPECT_EQ(controlInfo(c.ref), &c);
  }
  // The loop above sees only rows that exist. These go the other way, from each valid number to
  // its row, so a control left out of the table is noticed. Numbers start at 1 and include the
  // count itself.
  for (int n = 1; n <= kCheckBoxCount; ++n) EXPECT_NE(controlInfo({ControlRef::Check, n}), nullptr) << n;
  for (int n = 1; n <= kOptionButtonCount; ++n) EXPECT_NE(controlInfo({ControlRef::Option, n}), nullptr) << n;
  for (int n = 1; n <= kButtonCount; ++n) EXPECT_NE(controlInfo({ControlRef::Command, n}), nullptr) << n;
  // Text numbers have gaps, so they come from a list instead of a range.
  for (int n : kTextFields) EXPECT_NE(controlInfo({ControlRef::Text, n}), nullptr) << n;
  EXPECT_EQ(controlInfo({ControlRef::Option, kOptionButtonCount + 1}), nullptr);
  EXPECT_EQ(controlInfo({ControlRef::Text, 6}), nullptr) << "the window has no Text6";
  // Near misses show that the lookup is exact: "showline" differs from showLine only in case, and
  // "Xk " from Xk only by the trailing space.
  for (const char* unknown : {"", "show", "showline", "Option0", "Option20", "Text6", "Command13", "Xk "})
    EXPECT_FALSE(findControl(unknown)) << unknown;
}

// ---- printable ----

struct Shown {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Strings with a length of their own, since a text may contain a zero byte; the c0_and_del row
  // passes its length of 3 for that reason.
  std::string text, shown;
};
// Found by googletest through the argument's type; it keeps raw control bytes out of the test
// output.
void PrintTo(const Shown& c, std::ostream* os) { *os << c.name; }

class Printable : public ::testing::TestWithParam<Shown> {};

// The second check means a backslash is not itself escaped: a real newline and the two characters
// \n come out the same. In cut_by_ascii, e0 opens a three-byte sequence that z breaks off, so e0
// and a0 are escaped and z stays.
TEST_P(Printable, KeepsCharactersAndEscapesTheRest) {
  EXPECT_EQ(printable(GetParam().text), GetParam().shown);
  // What it shows is printable already.
  EXPECT_EQ(printable(GetParam().shown), GetParam().shown);
}

// Well-formed UTF-8 at the edges of each length (RFC 3629) stays; overlong
// forms, surrogates, code points beyond U+10FFFF, cut sequences and controls
// (C0, DEL, C1) are shown byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Edges, Printable,
    ::testing::Values(
        Shown{"ascii", "a Z~ ", "a Z~ "}, Shown{"newline_return_tab", "a\nb\rc\td", "a\\nb\\rc\\td"},
        Shown{"c0_and_del", std::string("\x00\x1f\x7f", 3), "\\x00\\x1f\\x7f"},
        Shown{"u0080_c1", "\xc2\x80", "\\xc2\\x80"}, Shown{"u009f_c1", "\xc2\x9f", "\\xc2\\x9f"},
        Shown{"u00a0", "\xc2\xa0", "\xc2\xa0"}, Shown{"u07ff", "\xdf\xbf", "\xdf\xbf"},
        Shown{"cyrillic", "Xк, м", "Xк, м"}, Shown{"overlong_two", "\xc1\xbf", "\\xc1\\xbf"},
        Shown{"overlong_c0", "\xc0\x80", "\\xc0\\x80"}, Shown{"u0800", "\xe0\xa0\x80", "\xe0\xa0\x80"},
        Shown{"overlong_three", "\xe0\x9f\xbf", "\\xe0\\x9f\\xbf"}, Shown{"ud7ff", "\xed\x9f\xbf", "\xed\x9f\xbf"},
        Shown{"surrogate_d800", "\xed\xa0\x80", "\\xed\\xa0\\x80"}, Shown{"ue000", "\xee\x80\x80", "\xee\x80\x80"},
        Shown{"uffff", "\xef\xbf\xbf", "\xef\xbf\xbf"}, Shown{"u10000", "\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},
        Shown{"overlong_four", "\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},
        Shown{"u10ffff", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
        Shown{"beyond_10ffff", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        Shown{"lead_f5", "\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
        Shown{"cut_at_the_end", "a\xe0\xa0", "a\\xe0\\xa0"}, Shown{"cut_by_ascii", "\xe0\xa0z", "\\xe0\\xa0z"},
        Shown{"lone_continuation", "\x80x", "\\x80x"}, Shown{"escape_sequence", "\x1b[2J", "\\x1b[2J"},
        Shown{"mixed", "\xd0\xba\xff\xf0\x9f\x98\x80\n", "\xd0\xba\\xff\xf0\x9f\x98\x80\\n"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kalvo
