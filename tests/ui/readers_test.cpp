// The main window as a screen reader meets it, through Qt's accessibility
// interfaces (what AT-SPI hands to Orca): every control that takes the focus is
// named, fields and check boxes say what they hold, frames differ, and the
// pictures say what they show, kept current as the run goes on.
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>

#include "window_fixture.h"

#include "core/control_names.h"
#include "core/number_display.h"
#include "ui/language.h"
#include "ui/picture_widget.h"
#include "ui/reader_names.h"

namespace kalvo::testing {
namespace {

QString accessible(QWidget* w, QAccessible::Text t) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
  return face ? face->text(t) : QString();
}

class Readers : public WindowTest {
 protected:
  void SetUp() override {
    setTranslationFolders({QStringLiteral(KALVO_TRANSLATIONS_DIR)});
    WindowTest::SetUp();
  }
  void TearDown() override {
    WindowTest::TearDown();
    setLanguage(Language::Russian);
  }
  QString described(PictureWidget& p) { return accessible(&p, QAccessible::Description); }
  // The descriptions follow the run within ReaderNames::kDescriptionMs.
  bool waitForDescription(PictureWidget& p, const std::function<bool(const QString&)>& holds) {
    return waitFor([&] { return holds(described(p)); }, 5000);
  }
};

TEST_F(Readers, EveryControlThatTakesTheFocusHasAName) {
  QStringList nameless;
  int focusable = 0;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window.get())) continue;  // by Tab or by a click
    if (w->inherits("QScrollBar") || w->inherits("QAbstractScrollArea")) continue;
    ++focusable;
    if (accessible(w, QAccessible::Name).trimmed().isEmpty())
      nameless << w->objectName() + " (" + w->metaObject()->className() + ")";
  }
  EXPECT_GT(focusable, 120) << "the fields, the switches and the buttons";
  EXPECT_EQ(nameless, QStringList());
}

// A field is read by its meaning with the unit, and what it holds is its value.
TEST_F(Readers, FieldsAndCheckBoxesSayWhatTheyHold) {
  for (const ControlInfo& c : controlTable()) {
    QWidget* w = nullptr;
    if (c.ref.kind == ControlRef::Text) w = panel().field(c.ref.n);
    if (c.ref.kind == ControlRef::Check) w = panel().checkBox(c.ref.n);
    if (!w) continue;
    SCOPED_TRACE(numberedName(c.ref));
    EXPECT_FALSE(accessible(w, QAccessible::Name).isEmpty());
    EXPECT_FALSE(accessible(w, QAccessible::Description).isEmpty());
  }
  QLineEdit* kj1 = panel().field(field::Kj1);
  EXPECT_EQ(accessible(kj1, QAccessible::Name),
            QStringLiteral("Kj1 — коэффициент внутреннего вязкого трения тела 1, Н·с/м"));
  EXPECT_EQ(accessible(kj1, QAccessible::Value), kj1->text());
  // A box without a caption of its own is read by its meaning.
  EXPECT_EQ(accessible(panel().checkBox(CheckBox{7}), QAccessible::Name),
            QStringLiteral("циклоида с заданным конечным углом fiK"));
}

TEST_F(Readers, FramesHaveDistinctNames) {
  QMap<QString, QString> byName;
  for (QGroupBox* frame : window->findChildren<QGroupBox*>()) {
    if (!frame->isVisibleTo(window.get())) continue;
    const QString name = accessible(frame, QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << frame->objectName().toStdString();
    EXPECT_FALSE(byName.contains(name)) << name.toStdString() << ": " << frame->objectName().toStdString() << " and "
                                        << byName.value(name).toStdString();
    byName.insert(name, frame->objectName());
  }
  EXPECT_EQ(accessible(window->findChild<QGroupBox*>("Frame3"), QAccessible::Name),
            QStringLiteral("Поле плоское или сферическое"));
}

// "Гонка: 1 прямая 2,85 с, …" as the read-outs show the times, kept current.
TEST_F(Readers, PicturesSayWhatTheyShowAndFollowTheRun) {
  EXPECT_EQ(accessible(&window->picture1(), QAccessible::Name), QStringLiteral("Траектории"));
  EXPECT_EQ(accessible(&window->picture2(), QAccessible::Name), QStringLiteral("Осциллограмма"));
  EXPECT_EQ(described(window->picture1()), QStringLiteral("Траектории ещё не построены."));
  window->findChild<QComboBox*>("Tempo")->setCurrentIndex(window->findChild<QComboBox*>("Tempo")->count() - 1);
  click(Command::Start);
  ASSERT_TRUE(waitForDescription(window->picture1(), [](const QString& d) { return d.contains("в пути"); }))
      << described(window->picture1()).toStdString();
  EXPECT_TRUE(described(window->picture1()).startsWith(QStringLiteral("Гонка: 1 прямая ")));
  ASSERT_TRUE(waitFor([&] { return !panel().timerOn(); }, 30000)) << "the pause when every body has arrived";
  auto time = [&](TextField t) {
    return QString::fromStdString(shownTravelTime(panel().text(t), panel().numberFormat()));
  };
  const QString times = QStringLiteral("Гонка: 1 прямая %1 с, 2 циклоида %2 с, 3 парабола %3 с, 4 дуга %4 с, ")
                            .arg(time(field::T1), time(field::T2), time(field::T3), time(field::T4));
  EXPECT_EQ(time(field::T2), QStringLiteral("2.405")) << "as the read-out shows it";
  ASSERT_TRUE(waitForDescription(window->picture1(), [&](const QString& d) { return d.startsWith(times); }))
      << described(window->picture1()).toStdString() << "\n"
      << times.toStdString();
  EXPECT_TRUE(described(window->picture1()).endsWith(QStringLiteral("Все тела пришли.")));
  EXPECT_TRUE(described(window->picture2()).startsWith(QStringLiteral("Осциллограмма: ")));
  EXPECT_TRUE(
      described(window->picture2())
          .endsWith("T = " + QString::fromStdString(shownNumber(panel().text(field::T), panel().numberFormat())) +
                    " с."))
      << described(window->picture2()).toStdString();

  // In English the same sentence in English.
  window->findChild<QComboBox*>(QStringLiteral("languageChoice"))->setCurrentIndex(1);
  ASSERT_TRUE(waitForDescription(window->picture1(), [](const QString& d) { return d.startsWith("Race: 1 line "); }))
      << described(window->picture1()).toStdString();
  EXPECT_TRUE(described(window->picture1()).endsWith(QStringLiteral("All bodies have arrived.")))
      << described(window->picture1()).toStdString();
  EXPECT_EQ(accessible(&window->picture2(), QAccessible::Name), QStringLiteral("Oscillogram"));
  EXPECT_EQ(accessible(panel().field(field::Kj1), QAccessible::Name),
            QStringLiteral("Kj1: internal viscous friction coefficient of body 1, N·s/m"));
}

}  // namespace
}  // namespace kalvo::testing
