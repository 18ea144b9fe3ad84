// The window in English and back in Russian: every text a user reads goes
// through the catalogue, the user's own input and the numbers do not.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include "window_fixture.h"

#include "core/control_names.h"
#include "core/message_table.h"
#include "study/sweep.h"
#include "ui/about_window.h"
#include "ui/core_texts.h"
#include "ui/example_texts.h"
#include "ui/examples_dialog.h"
#include "ui/language.h"
#include "ui/study_window.h"

namespace kalvo::testing {
namespace {

// Every text of a window a user reads: captions, titles, tooltips, list items,
// menu entries. The language list names each language in itself and is left out.
QStringList textsOf(QWidget* root) {
  QStringList out;
  auto add = [&](QObject* o, const char* what, const QString& text) {
    if (!text.isEmpty()) out << o->objectName() + '.' + what + '=' + text;
  };
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (w->objectName() == QLatin1String("languageChoice")) continue;
    add(w, "toolTip", w->toolTip());
    if (w->isWindow()) add(w, "windowTitle", w->windowTitle());
    if (auto* label = qobject_cast<QLabel*>(w)) add(w, "text", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) add(w, "text", button->text());
    if (auto* box = qobject_cast<QGroupBox*>(w)) add(w, "title", box->title());
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) add(w, "item", combo->itemText(i));
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) add(w, "plainText", text->toPlainText());
    for (QAction* a : w->actions()) add(w, "action", a->text());
  }
  return out;
}

QStringList cyrillic(const QStringList& texts) {
  static const QRegularExpression letter(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  QStringList found;
  for (const QString& t : texts)
    if (t.contains(letter)) found << t;
  return found;
}

QStringList fieldTexts(QWidget* root) {
  QStringList out;
  for (QLineEdit* edit : root->findChildren<QLineEdit*>()) out << edit->objectName() + '=' + edit->text();
  return out;
}

class LanguageTest : public WindowTest {
 protected:
  void SetUp() override {
    setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
    WindowTest::SetUp();
  }
  void TearDown() override {
    setLanguage(Language::Russian);
    WindowTest::TearDown();
  }
};

TEST_F(LanguageTest, EnglishWindowsHaveNoCyrillicAndRussianComesBackAsItWas) {
  startAndRun();
  click(Command::Stop);
  click(Command::About);  // "About", with the manual
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("studyButton")), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return window->studyWindow() != nullptr && window->aboutWindow() != nullptr; }));
  QWidget* windows[] = {window.get(), window->aboutWindow(), window->studyWindow()};
  auto walk = [&] {
    QStringList all;
    for (QWidget* w : windows) all += textsOf(w);
    return all;
  };
  const QStringList russian = walk();
  const QStringList fields = fieldTexts(window.get());
  ASSERT_FALSE(cyrillic(russian).isEmpty()) << "the walk reads the windows' texts";
  EXPECT_TRUE(russian.contains(QStringLiteral("Text1.plainText=") + AboutWindow::manualText()));

  ASSERT_TRUE(setLanguage(Language::English));
  const QStringList english = walk();
  EXPECT_EQ(cyrillic(english), QStringList())
      << "left Russian in English: " << cyrillic(english).join(" | ").toStdString();
  EXPECT_EQ(english.size(), russian.size()) << "a text went missing in English";
  EXPECT_TRUE(english.contains(QStringLiteral("Command1.text=Start    experiment")));
  EXPECT_TRUE(english.contains(QStringLiteral("Text1.plainText=") + AboutWindow::manualText()));
  EXPECT_TRUE(AboutWindow::manualText().contains(QStringLiteral("brachistochrone")));
  EXPECT_EQ(fieldTexts(window.get()), fields) << "the user's input and the read-outs stay as they were";

  ASSERT_TRUE(setLanguage(Language::Russian));
  EXPECT_EQ(walk(), russian);
  EXPECT_EQ(fieldTexts(window.get()), fields);
}

// The list in the window switches at once and is what the next start opens in.
TEST_F(LanguageTest, TheChoiceInTheWindowSwitchesAtOnceAndIsRemembered) {
  auto* choice = window->findChild<QComboBox*>(QStringLiteral("languageChoice"));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->toolTip(), QStringLiteral("Язык / Language"));
  EXPECT_EQ(panel().button(Command::Start)->text(), QStringLiteral("Начать    эксперимент"));
  choice->setCurrentIndex(1);
  EXPECT_EQ(currentLanguage(), Language::English);
  EXPECT_EQ(panel().button(Command::Start)->text(), QStringLiteral("Start    experiment"));
  EXPECT_EQ(startLanguage(std::nullopt), Language::English);
  EXPECT_EQ(startLanguage(Language::Russian), Language::Russian) << "--lang wins over the remembered choice";
  choice->setCurrentIndex(0);
  EXPECT_EQ(panel().button(Command::Start)->text(), QStringLiteral("Начать    эксперимент"));
  EXPECT_EQ(startLanguage(std::nullopt), Language::Russian);
}

// The tooltips made when asked for (the cycloid's end angle) follow a switch.
TEST_F(LanguageTest, TooltipsComposedOnAskingFollowASwitch) {
  auto tipOf = [](QWidget* w) {
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(w, &tip);
    return w->toolTip();
  };
  QWidget* box = panel().checkBox(kCycloidEndAngle);
  QWidget* field = panel().field(field::fiK2);
  const QString russianBox = tipOf(box), russianField = tipOf(field);
  ASSERT_TRUE(russianBox.contains(QStringLiteral("Конечный угол fiK2")));
  ASSERT_TRUE(setLanguage(Language::English));
  EXPECT_EQ(cyrillic({tipOf(box), tipOf(field)}), QStringList());
  EXPECT_TRUE(tipOf(box).contains(QStringLiteral("End angle fiK2 for the start")));
  ASSERT_TRUE(setLanguage(Language::Russian));
  EXPECT_EQ(tipOf(box), russianBox);
  EXPECT_EQ(tipOf(field), russianField);
}

// A pace chosen in English is the pace of the next start in Russian.
TEST_F(LanguageTest, APaceChosenInEnglishComesBackInRussian) {
  ASSERT_TRUE(setLanguage(Language::English));
  auto* tempo = window->findChild<QComboBox*>(QStringLiteral("Tempo"));
  tempo->setCurrentText(QStringLiteral("maximum"));
  ASSERT_EQ(tempo->currentIndex(), 3);
  window->close();
  window.reset();
  ASSERT_TRUE(setLanguage(Language::Russian));
  window = std::make_unique<MainWindow>();
  window->show();
  tempo = window->findChild<QComboBox*>(QStringLiteral("Tempo"));
  EXPECT_EQ(tempo->currentText(), QStringLiteral("максимум"));
  EXPECT_EQ(window->pace(), Tempo::Pace::Maximum);
}

// The core's messages stay Russian in the core; the box shows them translated.
TEST_F(LanguageTest, CoreMessagesAreShownInTheWindowsLanguage) {
  ASSERT_TRUE(setLanguage(Language::English));
  type(field::m1, QStringLiteral("abc"));
  click(Command::Start);
  ASSERT_TRUE(waitFor([&] { return !boxes.seen.empty(); }));
  EXPECT_EQ(boxes.seen.back().text, QStringLiteral("Enter the data correctly"));
  boxes.seen.clear();
  click(Command::Continue);  // "Продолжить" before any start that succeeded
  ASSERT_TRUE(waitFor([&] { return !boxes.seen.empty(); }));
  EXPECT_EQ(boxes.seen.back().text, QStringLiteral("First press “Start experiment”"));
}

// A message of each kind in English, found by its id: words alone, lines, a
// question, a path put in as given beside a reason translated, a field's name
// translated beside a number.
TEST_F(LanguageTest, MessagesOfEachKindAreShownInEnglishByTheirIds) {
  ASSERT_TRUE(setLanguage(Language::English));
  panel().message(MessageId::SolveFailure);
  panel().message(MessageId::CycloidW1);
  EXPECT_TRUE(panel().ask(MessageId::ContinueMotion));
  panel().message({MessageId::DataFileNotWritten, {"/нет/kalvo.dat", "нет такой папки"}});
  panel().message({MessageId::DataFileNotWritten, {"/data/kalvo.dat", "причина, которой нет в каталоге"}});
  panel().message({MessageId::AxisPointsNotWhole, {"Xк", "1000"}});
  panel().message({MessageId::AxisNotANumber, {"Y (конец циклоиды)", "число точек"}});
  EXPECT_EQ(boxes.texts(),
            (QStringList{
                QStringLiteral("Error solving the equations"),
                QStringLiteral(" For a cycloid bent downward as trajectory 2,\nINCREASE the end angle fiK "
                               "of the cycloid or\nINCREASE the end ordinate Yk2"),
                QStringLiteral("CONTINUE THE MOTION"),
                QStringLiteral("Cannot write the data file /нет/kalvo.dat: no such folder"),
                QStringLiteral("Cannot write the data file /data/kalvo.dat: причина, которой нет в каталоге"),
                QStringLiteral("“Xk”: the number of points is a whole number from 1 to 1000."),
                QStringLiteral("“Y (cycloid end)”: enter a number in the field “number of points”."),
            }))
      << boxes.texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(boxes.seen[2].yesNo);
  boxes.seen.clear();
  ASSERT_TRUE(setLanguage(Language::Russian));
  panel().message(MessageId::CycloidW1);
  panel().message({MessageId::DataFileNotWritten, {"/нет/kalvo.dat", "нет такой папки"}});
  EXPECT_EQ(boxes.texts(),
            (QStringList{QString::fromStdString(messageText(MessageId::CycloidW1))
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                         QStringLiteral("Не удаётся записать файл данных /нет/kalvo.dat: нет такой папки")}));
}

TEST_F(LanguageTest, StudyWindowInEnglishHasNoCyrillic) {
  ASSERT_TRUE(setLanguage(Language::English));
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("studyButton")), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return window->studyWindow() != nullptr; }));
  EXPECT_EQ(cyrillic(textsOf(window->studyWindow())), QStringList());
}

// A study's axis refused in the window's language: the message and the names of
// the field and the box in it, each from the catalogue.
TEST_F(LanguageTest, StudyRefusalIsInTheWindowsLanguage) {
  ASSERT_TRUE(setLanguage(Language::English));
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("studyButton")), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return window->studyWindow() != nullptr; }));
  StudyWindow* study = window->studyWindow();
  study->findChild<QLineEdit*>(QStringLiteral("from1"))->clear();
  QTest::mouseClick(study->findChild<QPushButton*>(QStringLiteral("startButton")), Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("“Xk”: enter a number in the field “from”.")});
  EXPECT_FALSE(study->running());
}

// The same start in both languages: every read-out and the table come out alike.
TEST_F(LanguageTest, NumbersAreTheSameInBothLanguages) {
  auto runOnce = [&] {
    window->panel().setTimer(false);
    // Started, stopped, then stepped by hand to the same model time in both
    // languages, however many ticks came between the two clicks.
    click(Command::Start);
    click(Command::Stop);
    while (model().T < 0.2) click(Command::OneStep);
    return std::make_pair(fieldTexts(window.get()), window->tableText());
  };
  const auto russian = runOnce();
  ASSERT_TRUE(setLanguage(Language::English));
  const auto english = runOnce();
  EXPECT_EQ(english.first, russian.first);
  EXPECT_EQ(english.second, russian.second);
}

}  // namespace

// Every text the core sends has its English, and the list the catalogue is made
// from has every message's form and every meaning the core holds.
TEST(CoreTexts, EveryCoreTextIsInTheCatalogueAndTranslated) {
  setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
  ASSERT_TRUE(setLanguage(Language::English));
  QStringList listed;
  for (const char* t : coreTexts()) listed << QString::fromUtf8(t);
  QStringList wanted;
  for (const auto& c : controlTable()) wanted << QString::fromUtf8(c.meaning);
  for (const char* t : kAxisBoxes) wanted << QString::fromUtf8(t);
  for (const QString& w : wanted) {
    EXPECT_TRUE(listed.contains(w)) << "not in core_texts.cpp: " << w.toStdString();
    EXPECT_EQ(cyrillic({translatedCoreText(w)}), QStringList()) << w.toStdString();
  }
  EXPECT_EQ(translatedCoreText(QStringLiteral("Xк, м")), QStringLiteral("Xk, m"));
  setLanguage(Language::Russian);
}

// An id added to the core without its entry in the catalogue fails here: every
// id's Russian form, as the box shows it, is in core_texts.cpp and has its own
// English with the same arguments; arguments that are words are in it too.
TEST(CoreTexts, EveryMessageIdHasItsCatalogueEntry) {
  setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
  ASSERT_TRUE(setLanguage(Language::English));
  QStringList listed;
  for (const char* t : coreTexts()) listed << QString::fromUtf8(t);
  const std::vector<MessageId> ids = everyMessageId();
  ASSERT_FALSE(ids.empty());
  for (MessageId id : ids) {
    const MessageForm form = messageForm(id);
    const QString russian = QString::fromUtf8(form.russian.data(), static_cast<qsizetype>(form.russian.size()))
                                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_TRUE(listed.contains(russian)) << "not in core_texts.cpp: " << russian.toStdString();
    std::vector<std::string> args;
    for (Argument a : form.args)
      if (a != Argument::None) args.push_back(a == Argument::Words ? "от" : "/a/b");
    const QString english = translatedMessage({id, args});
    EXPECT_EQ(cyrillic({english}), QStringList()) << russian.toStdString() << " → " << english.toStdString();
    for (size_t k = 0; k < args.size(); ++k)
      EXPECT_TRUE(english.contains(args[k] == "от" ? QStringLiteral("from") : QStringLiteral("/a/b")))
          << "argument " << k + 1 << " left out: " << english.toStdString();
  }
  setLanguage(Language::Russian);
}

}  // namespace kalvo::testing

namespace kalvo::testing {

// Every example's title and description is in the catalogue's list and has its
// English; the examples dialog's list shows the English.
TEST(ExampleTexts, EveryExampleIsInTheCatalogueAndShownInEnglish) {
  QStringList listed;
  for (const char* t : exampleTexts()) listed << QString::fromUtf8(t);
  const auto russian = findExamples({QStringLiteral(KALVO_EXAMPLES_DIR)});
  ASSERT_GE(russian.size(), 10u);
  for (const auto& e : russian) {
    EXPECT_TRUE(listed.contains(e.title)) << "not in example_texts.cpp: " << e.title.toStdString();
    EXPECT_TRUE(listed.contains(e.description)) << "not in example_texts.cpp: " << e.title.toStdString();
  }
  setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
  ASSERT_TRUE(setLanguage(Language::English));
  const auto english = findExamples({QStringLiteral(KALVO_EXAMPLES_DIR)});
  ASSERT_EQ(english.size(), russian.size());
  for (const auto& e : english) {
    EXPECT_EQ(cyrillic({e.title, e.description}), QStringList());
    EXPECT_FALSE(e.description.isEmpty());
  }
  EXPECT_EQ(english.front().title, QStringLiteral("Brachistochrone: a race of five bodies"));
  setLanguage(Language::Russian);
}

}  // namespace kalvo::testing
