// The language the desktop gives the window, and the numbers that follow the
// window's language: the decimal point in English, the comma in Russian, where
// a typed point reads as the separator too.
#include <QChartView>
#include <QComboBox>
#include <QLocale>

#include "window_fixture.h"

#include "core/control_names.h"
#include "ui/language.h"
#include "ui/study_window.h"

namespace kalvo::testing {
namespace {

struct DesktopCase {
  const char* name;
  QStringList uiLanguages;
  Language expected;
};
void PrintTo(const DesktopCase& c, std::ostream* os) { *os << c.name; }

class DesktopLanguage : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(DesktopLanguage, RussianForItsReadersEnglishForEveryOtherLanguage) {
  EXPECT_EQ(languageForDesktop(GetParam().uiLanguages), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, DesktopLanguage,
    ::testing::Values(
        DesktopCase{"Russian", {"ru-RU", "ru"}, Language::Russian},
        DesktopCase{"Ukrainian", {"uk-UA"}, Language::Russian}, DesktopCase{"Belarusian", {"be"}, Language::Russian},
        DesktopCase{"Kazakh", {"kk_KZ"}, Language::Russian}, DesktopCase{"French", {"fr-FR", "fr"}, Language::English},
        DesktopCase{"German", {"de"}, Language::English}, DesktopCase{"English", {"en-GB"}, Language::English},
        DesktopCase{"FrenchBeforeRussian", {"fr", "ru"}, Language::English},
        DesktopCase{"RussianBeforeEnglish", {"ru", "en"}, Language::Russian},
        // "Kurdish" and "Bengali" begin as Kazakh and Belarusian do, and are other languages.
        DesktopCase{"Kurdish", {"ku"}, Language::English}, DesktopCase{"Bengali", {"bn-BD"}, Language::English},
        DesktopCase{"CLocale", {"C"}, Language::Russian}, DesktopCase{"NoLanguage", {}, Language::Russian}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NumberForm, FollowsTheLanguage) {
  EXPECT_EQ(numberFormatOf(Language::English).decimal, '.');
  EXPECT_FALSE(numberFormatOf(Language::English).pointToo) << "a comma is no decimal separator in English";
  EXPECT_EQ(numberFormatOf(Language::Russian).decimal, ',');
  EXPECT_TRUE(numberFormatOf(Language::Russian).pointToo);
  EXPECT_EQ(numberLocaleOf(Language::English).toString(2.5), QStringLiteral("2.5"));
  EXPECT_EQ(numberLocaleOf(Language::Russian).toString(2.5), QStringLiteral("2,5"));
}

// The window opened on a Russian desktop.
class NumbersFollowTheLanguage : public WindowTest {
 protected:
  void SetUp() override {
    setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
    QLocale::setDefault(numberLocaleOf(Language::Russian));
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    setLanguage(Language::Russian);
    QLocale::setDefault(QLocale::c());
  }
  void choose(Language language) {
    window->findChild<QComboBox*>(QStringLiteral("languageChoice"))->setCurrentIndex(language == Language::English);
  }
};

// "8.5" typed into a Russian window is the number 8,5: the start reads it, no
// "Введите правильно данные".
TEST_F(NumbersFollowTheLanguage, ARussianWindowReadsATypedPoint) {
  ASSERT_EQ(panel().numberFormat().decimal, ',');
  type(field::Xk, QStringLiteral("8.5"));
  startAndRun();
  EXPECT_EQ(model().Xk, 8.5);
  EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().join(" | ").toStdString();
}

// Switching to English writes every number with the point, read-outs too; a
// text that is no number stays as typed; back in Russian the comma returns.
TEST_F(NumbersFollowTheLanguage, ASwitchRewritesTheNumbersWithTheLanguagesSeparator) {
  startAndRun();
  click(Command::Stop);
  panel().flushTexts();
  type(field::Dn, QStringLiteral("blue"));
  const QString readOut = shown(field::outX);
  ASSERT_TRUE(readOut.contains(',')) << readOut.toStdString();
  choose(Language::English);
  EXPECT_EQ(panel().numberFormat().decimal, '.');
  EXPECT_EQ(shown(field::Yk), QStringLiteral("-2.455"));
  EXPECT_EQ(shown(field::Dt), QStringLiteral("0.005"));
  EXPECT_EQ(shown(field::outX), QString(readOut).replace(',', '.'));
  EXPECT_EQ(shown(field::Dn), QStringLiteral("blue"));
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
  // English reads the point only: "2,5" there is no number.
  EXPECT_FALSE(parseNumber("2,5", panel().numberFormat()).has_value());
  click(Command::Continue);
  ASSERT_TRUE(waitFor([&] { return model().T >= 0.1; }));
  click(Command::Stop);
  EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().join(" | ").toStdString();
  choose(Language::Russian);
  EXPECT_EQ(panel().numberFormat().decimal, ',');
  EXPECT_EQ(shown(field::Yk), QStringLiteral("-2,455"));
}

// The study's chart takes the language's numbers: the point in English.
TEST_F(NumbersFollowTheLanguage, TheStudysChartFollowsTheLanguage) {
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("studyButton")), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return window->studyWindow() != nullptr; }));
  auto chartLocale = [&] { return window->studyWindow()->findChild<QChartView*>()->chart()->locale(); };
  EXPECT_EQ(chartLocale().decimalPoint(), QStringLiteral(","));
  choose(Language::English);
  EXPECT_EQ(chartLocale().decimalPoint(), QStringLiteral("."));
  choose(Language::Russian);
  EXPECT_EQ(chartLocale().decimalPoint(), QStringLiteral(","));
}

}  // namespace
}  // namespace kalvo::testing
