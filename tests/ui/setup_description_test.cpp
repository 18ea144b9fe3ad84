// A set-up's title and task typed in "Описание опыта…", shown in the form and
// kept in its file; the recent set-ups' menu, with a file that has gone.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

#include <fstream>
#include <memory>
#include <variant>

#include "io/setup_file.h"
#include "ui/experiment_files.h"
#include "ui/setup_description.h"
#include "ui/window_settings.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

class DescriptionTest : public WindowTest {
 protected:
  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  QWidget* panelShown() { return window->findChild<QWidget*>("setupDescriptionPanel"); }
  QString panelText() { return window->findChild<SetupDescriptionPanel*>()->text(); }
  // Opens "Описание опыта…" and lets `fill` act in it while it is open.
  void describe(const std::function<void(SetupDescriptionDialog*)>& fill) {
    bool seen = false;
    boxes.watcher().onModal = [&](QWidget* w) {
      if (auto* d = qobject_cast<SetupDescriptionDialog*>(w)) {
        seen = true;
        fill(d);
      }
    };
    QTest::mouseClick(window->findChild<QPushButton*>("describeSetupButton"), Qt::LeftButton);
    EXPECT_TRUE(seen);
  }
  // Typed key by key, as a user types (QTest's own typing knows only ASCII);
  // LF is the Return key.
  static void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
      if (c == '\n') {
        QTest::keyClick(w, Qt::Key_Return);
        continue;
      }
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &release);
    }
  }
  static void typeInto(SetupDescriptionDialog* d, const QString& title, const QString& task) {
    auto* line = d->findChild<QLineEdit*>("setupTitle");
    line->selectAll();
    typeText(line, title);
    auto* box = d->findChild<QPlainTextEdit*>("setupTask");
    box->selectAll();
    typeText(box, task);
  }
  QTemporaryDir dir;
};

// Typed, saved, opened again after "Новый опыт": the title and the task over
// lines are the file's and the form shows them; "Новый опыт" hides them.
TEST_F(DescriptionTest, TypedTitleAndTaskAreSavedAndShownAfterOpening) {
  EXPECT_FALSE(panelShown()->isVisible()) << "a new set-up has neither";
  describe([](SetupDescriptionDialog* d) {
    typeInto(d, "Наклонная плоскость", "1. Нажмите «Начать эксперимент».\n2. Запишите T1.");
    d->accept();
  });
  EXPECT_TRUE(panelShown()->isVisible());
  EXPECT_EQ(panelText(), "Наклонная плоскость — 1. Нажмите «Начать эксперимент».\n2. Запишите T1.");
  ASSERT_TRUE(window->files().saveSetup(path("plane.kalvo")));
  auto saved = readSetupFile(QFile::encodeName(path("plane.kalvo")).toStdString());
  ASSERT_TRUE(std::holds_alternative<SetupFile>(saved));
  EXPECT_EQ(std::get<SetupFile>(saved).title, "Наклонная плоскость");
  EXPECT_EQ(std::get<SetupFile>(saved).description, "1. Нажмите «Начать эксперимент».\n2. Запишите T1.");

  QTest::mouseClick(window->findChild<QPushButton*>("newSetupButton"), Qt::LeftButton);
  EXPECT_FALSE(panelShown()->isVisible());
  ASSERT_TRUE(window->files().openSetup(path("plane.kalvo")));
  EXPECT_TRUE(panelShown()->isVisible());
  EXPECT_TRUE(panelText().startsWith("Наклонная плоскость — 1. Нажмите"));
  EXPECT_TRUE(boxes.seen.empty()) << boxes.texts().join(" | ").toStdString();
}

// A tab pasted into the task is refused with a message and the dialog stays;
// Cancel then leaves the set-up's texts as they were.
TEST_F(DescriptionTest, ControlCharacterIsRefusedAndCancelKeepsTheTexts) {
  bool stayedOpen = false;
  describe([&](SetupDescriptionDialog* d) {
    d->findChild<QLineEdit*>("setupTitle")->setText("Опыт");
    d->findChild<QPlainTextEdit*>("setupTask")->setPlainText("a\tb");
    boxes.watcher().onModal = [&, d](QWidget* w) {
      if (auto* box = qobject_cast<QMessageBox*>(w)) {
        boxes.seen.push_back({box->windowTitle(), box->text(), box->icon(), false});
        box->button(QMessageBox::Ok)->click();
        QTimer::singleShot(0, d, [&, d] {
          stayedOpen = d->isVisible();
          d->reject();
        });
      }
    };
    QTimer::singleShot(0, d, [d] { d->accept(); });
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text,
            "В названии и задании не может быть управляющих символов (табуляции и подобных): уберите их.");
  EXPECT_FALSE(window->files().title());
  EXPECT_FALSE(panelShown()->isVisible());
}

// An example's texts show in the window's language; left as they were shown in
// the dialog they stay the file's own Russian; a title typed anew replaces them.
TEST_F(DescriptionTest, ExampleKeepsItsOwnTextsUnlessRetyped) {
  ASSERT_TRUE(window->files().openSetup(QStringLiteral(KALVO_EXAMPLES_DIR "/01-brachistochrone.kalvo")));
  EXPECT_TRUE(panelText().startsWith("Брахистохрона: гонка пяти тел — Пять копий тела"));
  const auto before = window->files().description();
  describe([](SetupDescriptionDialog* d) {
    EXPECT_EQ(d->title(), "Брахистохрона: гонка пяти тел");
    d->accept();
  });
  EXPECT_EQ(window->files().description(), before);
  describe([](SetupDescriptionDialog* d) {
    d->findChild<QLineEdit*>("setupTitle")->setText("Моя брахистохрона");
    d->findChild<QPlainTextEdit*>("setupTask")->clear();
    d->accept();
  });
  EXPECT_EQ(window->files().title(), "Моя брахистохрона");
  EXPECT_FALSE(window->files().description()) << "an emptied task is no task";
}

// The menu lists the set-ups used last, the latest first, ten at most; one that
// is gone is dropped when chosen, with a message, and nothing else changes.
TEST_F(DescriptionTest, RecentMenuOpensAndDropsAFileThatIsGone) {
  auto* recent = window->findChild<QToolButton*>("recentSetupsButton");
  ASSERT_NE(recent, nullptr);
  EXPECT_FALSE(recent->isEnabled()) << "nothing used yet";
  for (int k = 0; k < kRecentSetups + 2; ++k) {
    SetupFile s;
    s.texts[4] = std::to_string(100 + k);
    const QString file = path(QStringLiteral("s%1.kalvo").arg(k));
    ASSERT_FALSE(writeSetupFile(QFile::encodeName(file).toStdString(), s));
    ASSERT_TRUE(window->files().openSetup(file));
  }
  EXPECT_TRUE(recent->isEnabled());
  QStringList expected;
  for (int k = kRecentSetups + 1; k > 1; --k) expected << path(QStringLiteral("s%1.kalvo").arg(k));
  EXPECT_EQ(recentSetups(), expected);

  // Chosen from the menu as a user does: the arrow, then the entry's key.
  QFile::remove(path("s11.kalvo"));
  QMenu* menu = recent->menu();
  auto choose = [&](const char* key) {
    // The same menu each time: it is answered once it shows.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, key, once] {
      QObject::disconnect(*once);
      QTimer::singleShot(0, menu, [menu, key] { QTest::keyClicks(menu, key); });
    });
    QTest::mouseClick(recent, Qt::LeftButton);
    settle();
  };
  choose("2");  // s10
  EXPECT_EQ(shown(field::C1), "110");
  EXPECT_EQ(recentSetups().front(), path("s10.kalvo"));
  choose("2");  // s11, gone
  EXPECT_EQ(shown(field::C1), "110") << "nothing opened";
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].text,
            QStringLiteral("Файла «%1» больше нет: он убран из списка недавних опытов.").arg(path("s11.kalvo")));
  EXPECT_FALSE(recentSetups().contains(path("s11.kalvo")));
  EXPECT_EQ(recentSetups().size(), kRecentSetups - 1);
}

}  // namespace
}  // namespace kalvo::testing
