// A start that ends early changes nothing of the run before it, and nothing runs
// that was never started.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/model_items.h"
#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

const std::string kNotStarted = "Сначала нажмите «Начать эксперимент»";

// Every item of the model, to the last bit, under its name.
std::vector<std::string> modelItems(const Model& m) {
  std::vector<std::string> out;
  visitModelItems(m, [&](const char* name, const auto& item) {
    std::ostringstream os;
    os << std::hexfloat << name << '=';
    if constexpr (requires { item.size(); }) {
      for (const auto& x : item) os << static_cast<double>(x) << ' ';
    } else {
      os << static_cast<double>(item);
    }
    out.push_back(os.str());
  });
  return out;
}

std::vector<std::string> fieldTexts(const Scenario& s) {
  std::vector<std::string> out;
  for (int f : kTextFields) out.push_back("Text" + std::to_string(f) + "=" + s.text(TextField{f}));
  return out;
}

struct FailedStartCase {
  const char* name;
  std::function<void(Scenario&)> arrange;  // the run's own set-up, in both runs
  std::function<void(Scenario&)> spoil;    // makes the next start end early
  std::function<void(Scenario&)> undo;     // takes the spoiled inputs back
  std::string message;                     // the one message; empty: any one
};
std::ostream& operator<<(std::ostream& os, const FailedStartCase& c) { return os << c.name; }

class FailedStart : public ::testing::TestWithParam<FailedStartCase> {};

// Two runs, logged: one stopped, given a start that ends early and continued, the
// other only stopped and continued. Right after the failed start and after 40
// more steps both agree in every model item, every field and kalvo.dat.
TEST_P(FailedStart, LeavesTheRunAsItWas) {
  const FailedStartCase& c = GetParam();
  Scenario spoiled, plain;
  for (Scenario* s : {&spoiled, &plain}) {
    c.arrange(*s);
    s->check(kDataFile, true).start();
    s->tick(200);
    s->click(Command::Stop);
    s->p.clearMessages();
  }
  ASSERT_GT(plain.m.T, 0.9);
  const std::string file = plain.dataFileText();

  c.spoil(spoiled);
  spoiled.start();
  c.undo(spoiled);
  ASSERT_EQ(spoiled.messages().size(), 1u);
  if (!c.message.empty()) {
    EXPECT_EQ(spoiled.messages()[0], c.message);
  }
  EXPECT_FALSE(spoiled.p.timerOn());
  EXPECT_EQ(modelItems(spoiled.m), modelItems(plain.m));
  EXPECT_EQ(fieldTexts(spoiled), fieldTexts(plain));
  EXPECT_EQ(spoiled.p.endAngleText(), plain.p.endAngleText()) << "the end angle behind the Y read-out";
  EXPECT_EQ(spoiled.dataFileText(), file);

  for (Scenario* s : {&spoiled, &plain}) {
    s->click(Command::Continue);
    s->tick(40);
  }
  EXPECT_EQ(modelItems(spoiled.m), modelItems(plain.m));
  EXPECT_EQ(fieldTexts(spoiled), fieldTexts(plain));
  EXPECT_EQ(spoiled.dataFileText(), plain.dataFileText());
  EXPECT_GT(plain.dataFileText().size(), file.size());
}

// The switches a case changes, given back as they were.
std::function<void(Scenario&)> switchesBack(std::vector<CheckBox> boxes) {
  return [boxes](Scenario& s) {
    for (CheckBox b : boxes) s.check(b, false);
    for (OptionButton o : {trajectoryShown(1), kSphereField, kOverTime, kDegree2, kArrivalXAbove, kVarLaw, kFalling})
      s.option(o);  // the window's defaults
  };
}

const auto kNothing = [](Scenario&) {};
const auto kDefaults = [](Scenario& s) { (void)s; };

INSTANTIATE_TEST_SUITE_P(
    Refusals, FailedStart,
    ::testing::Values(FailedStartCase{"EndBeforeStart", kDefaults, [](Scenario& s) { s.set(field::Xk, "-10"); },
                                      [](Scenario& s) { s.set(field::Xk, "9"); }, "Xn должно быть всегда меньше Xk"},
                      FailedStartCase{"StepDoesNotConvert", kDefaults, [](Scenario& s) { s.set(field::Dt, "x"); },
                                      [](Scenario& s) { s.set(field::Dt, "0.005"); }, "Введите правильно данные"},
                      // The refusal comes after the guides, the field and the start energies.
                      FailedStartCase{"Mass3WithTheWrongLaw", kDefaults,
                                      [](Scenario& s) { s.check(kMass3, true).option(kPlaneField); },
                                      switchesBack({kMass3}),
                                      "При наличии m3 предусмотрен только вариант движения  в поле ))var2-"},
                      // W2 keeps the cycloid of the start before: a refusal after it keeps it too.
                      FailedStartCase{"AfterAnUnconvergedEndAngleFit",
                                      [](Scenario& s) {
                                        s.start();
                                        s.check(kCycloidEndAngle, true).set(field::fiK2, "5");
                                      },
                                      [](Scenario& s) { s.set(field::Xn, "20"); },
                                      [](Scenario& s) { s.set(field::Xn, "-9"); }, "Xn должно быть всегда меньше Xk"},
                      // The field "Y" shows the run's Y over the end angle 2.5 the start read: the
                      // refused start gives back both, the read-out and the angle behind it.
                      FailedStartCase{"EndAngleBehindTheYReadout",
                                      [](Scenario& s) { s.check(kCycloidEndAngle, true).set(field::fiK2, "2.5"); },
                                      [](Scenario& s) { s.set(field::Xk, "-10"); },
                                      [](Scenario& s) { s.set(field::Xk, "9"); }, "Xn должно быть всегда меньше Xk"},
                      // The header cannot be written while "File" is on: kalvo.dat is a folder.
                      FailedStartCase{"HeaderCannotBeWritten", kNothing,
                                      [](Scenario& s) {
                                        std::filesystem::rename(s.dataFile(), s.dataDir / "kept");
                                        std::filesystem::create_directory(s.dataFile());
                                      },
                                      [](Scenario& s) {
                                        std::filesystem::remove(s.dataFile());
                                        std::filesystem::rename(s.dataDir / "kept", s.dataFile());
                                      },
                                      ""}),
    [](const auto& test) { return test.param.name; });

// "Продолжить" and "Сделать 1 шаг решения" with no start that succeeded since the
// window opened: one message, nothing runs, nothing is written.
TEST(NoStartYet, NothingRunsAndOneMessageSaysWhatToDo) {
  const std::vector<std::pair<const char*, std::function<void(Scenario&)>>> before = {
      {"nothing", kNothing},
      {"a preview", [](Scenario& s) { s.click(Command::ShowTrajectories); }},
      {"a refused start",
       [](Scenario& s) {
         s.set(field::Xk, "-10").start();
         s.set(field::Xk, "9");
       }},
      {"a start whose header failed",
       [](Scenario& s) {
         std::filesystem::create_directory(s.dataFile());
         s.start();
         std::filesystem::remove(s.dataFile());
       }},
  };
  for (const auto& [name, arrange] : before) {
    for (Command button : {Command::Continue, Command::OneStep}) {
      Scenario s;
      s.check(kDataFile, true);
      arrange(s);
      const std::vector<std::string> fields = fieldTexts(s);
      const std::vector<std::string> items = modelItems(s.m);
      s.p.clearMessages();
      s.click(button);
      s.tick(5);
      EXPECT_EQ(s.messages(), std::vector<std::string>{kNotStarted}) << name << ", " << controlName(button);
      EXPECT_FALSE(s.p.timerOn()) << name;
      EXPECT_EQ(modelItems(s.m), items) << name;
      EXPECT_EQ(fieldTexts(s), fields) << name;
      EXPECT_FALSE(std::filesystem::exists(s.dataFile())) << name;
    }
  }
}

// Once a start has succeeded, a later refused start leaves that run to go on with.
TEST(NoStartYet, ARefusedStartAfterARunLeavesThatRun) {
  Scenario s;
  s.start();
  s.click(Command::Stop);
  s.set(field::Xk, "-10").start();
  s.p.clearMessages();
  s.click(Command::OneStep);
  EXPECT_TRUE(s.messages().empty());
  EXPECT_EQ(s.m.T, 0.005);
}

}  // namespace
}  // namespace kalvo
