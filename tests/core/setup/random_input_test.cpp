// Bad input never crashes, hangs or spoils the data file: random texts in every
// field before a start end in the success path or in one of the start's messages.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "core/setup/guides.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

// Puts random texts, check boxes and options into one long-lived window and requires that each
// start either stays silent or shows a message from a fixed set. startMessages holds that set,
// randomText draws the text of one field, and the test, run once per seed, applies them for 150
// rounds. The window and its data file carry over from round to round, so a start also meets what
// earlier rounds left behind.
const std::set<std::string>& startMessages() {
  static const std::set<std::string> messages = {"Введите правильно данные",
                                                 "В плоском поле Yn должно быть выше -Rz",
                                                 "Xn должно быть всегда меньше Xk",
                                                 "Вариант плоского поля при Yn <= -Rz не возможен",
                                                 "При наличии m3 предусмотрен только вариант движения  в поле ))var2-",
                                                 messageText(MessageId::CycloidRefusal),
                                                 messageText(MessageId::CycloidW1),
                                                 messageText(MessageId::CycloidW2),
                                                 messageText(MessageId::ParabolaBelow),
                                                 messageText(MessageId::ParabolaVertex),
                                                 messageText(MessageId::ArcLevel),
                                                 messageText(MessageId::ArcMiddle)};
  return messages;
}

// A text a user might type, or worse: plain numbers of every size and sign,
// exponents at the edges of the doubles, blanks, garbage, empty text.
std::string randomText(std::mt19937& rng) {
  // Both bounds are included, so ten kinds are equally likely and the default branch takes 6 to 9:
  // four texts in ten are plain numbers between -10 and 10.
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_real_distribution<double> unit(-1, 1);
  // Used by case 3: 0.5E-320 lies below the smallest normal double and 0.5E320 beyond the largest,
  // about 1.8E308, so underflow and overflow both get drawn.
  std::uniform_int_distribution<int> exponent(-320, 320);
  switch (kind(rng)) {
    case 0:
      return "";
    case 1:
      return "  " + std::to_string(std::uniform_int_distribution<int>(-40000, 40000)(rng)) + " ";
    case 2:
      return std::to_string(unit(rng) * 20);
    case 3:
      return std::to_string(unit(rng)) + "E" + std::to_string(exponent(rng));
    case 4:
      return "0";
    case 5: {
      static const char* words[] = {"abc", "1,5", "--3", "1e", "+", ".", "1.2.3", "∞", "NaN", "0x10", "1 2"};
      // The upper bound is the index of the last of eleven words and has to follow the array: too
      // high reads past its end, too low leaves words undrawn.
      return words[std::uniform_int_distribution<int>(0, 10)(rng)];
    }
    case 6:
      return std::to_string(std::uniform_int_distribution<int>(-3, 3)(rng));
    default:
      return std::to_string(unit(rng) * 10);
  }
}

constexpr TextField kStartFields[] = {field::m1,   field::q1,    field::M,    field::C1,  field::Kj1, field::VXn,
                                      field::VYn,  field::Xn,    field::Yn,   field::m2,  field::q2,  field::Rz,
                                      field::Fx,   field::Fy,    field::Kj,   field::Xk,  field::Yk,  field::ExpM,
                                      field::ExpQ, field::ExpRz, field::KRz3, field::Mx,  field::X30, field::X40,
                                      field::fiK2, field::Mt,    field::Dt,   field::NCg, field::NCf};

class RandomInput : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomInput, EndsInSuccessOrAKnownMessage) {
  // The seed is the only source of chance, so a failing seed repeats its rounds when run again
  // with the same standard library.
  std::mt19937 rng(GetParam());
  Scenario w;
  w.start();
  // Taken after a start on the defaults, so the first round already has content to preserve.
  std::string fileBefore = w.dataFileText();
  for (int round = 0; round < 150; ++round) {
    Scenario& win = w;
    // Most fields keep a sensible value, a few get random text; sometimes all do.
    bool wild = std::uniform_int_distribution<int>(0, 9)(rng) == 0;
    // About 5 of the 29 fields change in an ordinary round; the others keep the text they had,
    // including random text from earlier rounds.
    for (TextField f : kStartFields)
      if (wild || std::uniform_int_distribution<int>(0, 5)(rng) == 0) win.set(f, randomText(rng));
    for (CheckBox c : {trajectoryOn(1), trajectoryOn(2), trajectoryOn(3), trajectoryOn(4), trajectoryOn(5),
                       kCycloidEndAngle, kArcCentreGiven, kRotatedParabola, kMass3})
      win.check(c, std::uniform_int_distribution<int>(0, 1)(rng));
    for (OptionButton o : {kPlaneField, kSphereField, kConstLaw, kVarLaw, kDegree1, kDegree2, kGrowing, kFalling})
      if (std::uniform_int_distribution<int>(0, 3)(rng) == 0) win.option(o);
    // Without this, the loop below would check messages of earlier rounds again.
    win.p.clearMessages();
    win.start();
    for (const auto& msg : win.p.messages())
      EXPECT_TRUE(startMessages().count(msg.text)) << "unexpected message: " << msg.text;
    std::string file = win.dataFileText();
    // A file that became shorter fails here too, because the compared piece is then shorter than
    // fileBefore.
    ASSERT_EQ(file.compare(0, fileBefore.size(), fileBefore), 0) << "earlier content changed";
    ASSERT_TRUE(file.empty() || file.ends_with("\r\n")) << "only whole lines";
    fileBefore = file;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInput, ::testing::Values(1u, 2u, 3u, 17u, 2026u));

}  // namespace
}  // namespace kalvo
