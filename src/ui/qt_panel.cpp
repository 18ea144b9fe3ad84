#include "ui/qt_panel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>

#include "ui/data_folder.h"
#include "ui/picture_widget.h"

namespace kalvo {

namespace {

template <class W>
W* findControl(QWidget* window, const std::string& name, QStringList& missing) {
  W* w = window->findChild<W*>(QString::fromStdString(name));
  if (!w) missing << QString::fromStdString(name);
  return w;
}

// An option belongs to the group box of its frame, which makes the options of one
// frame exclusive and those of different frames independent.
void checkFrame(QRadioButton* option, int n, QStringList& missing) {
  const char* frame = frameOf(OptionButton{n}).name;
  auto* box = qobject_cast<QGroupBox*>(option->parentWidget());
  if (!box || box->objectName() != QLatin1String(frame) || !option->autoExclusive())
    missing << QStringLiteral("Option%1 in %2").arg(n).arg(QLatin1String(frame));
}

// The user's decimal separator; a separator that is not one ASCII character
// (no locale in use has one) falls back to the point.
NumberFormat localeNumberFormat() {
  const QString point = QLocale().decimalPoint();
  NumberFormat fmt;
  if (point.size() == 1 && point.at(0).unicode() < 128) fmt.decimal = static_cast<char>(point.at(0).unicode());
  return fmt;
}

}  // namespace

QtPanel::QtPanel(QWidget* window, QTimer* timer1, WindowActions actions)
    : m_window(window), m_timer1(timer1), m_actions(std::move(actions)) {
  m_numberFormat = localeNumberFormat();
  m_dataFolder = DataFolder(QCoreApplication::applicationDirPath());
  QStringList missing;
  for (int n : kTextFields)
    if (auto* w = findControl<QLineEdit>(window, controlName(TextField{n}), missing)) m_texts[n] = w;
  for (int n = 1; n <= kCheckBoxCount; ++n)
    if (auto* w = findControl<QCheckBox>(window, controlName(CheckBox{n}), missing)) m_checks[n] = w;
  for (int n = 1; n <= kOptionButtonCount; ++n) {
    if (auto* w = findControl<QRadioButton>(window, controlName(OptionButton{n}), missing)) {
      m_options[n] = w;
      checkFrame(w, n, missing);
    }
  }
  for (int n = 1; n <= kButtonCount; ++n)
    if (auto* w = findControl<QPushButton>(window, controlName(Button{n}), missing)) m_buttons[n] = w;
  m_picture1 = findControl<PictureWidget>(window, "Picture1", missing);
  m_picture2 = findControl<PictureWidget>(window, "Picture2", missing);
  if (!m_timer1) missing << QStringLiteral("Timer1");
  if (!missing.isEmpty())
    throw MissingControls(("Kalvo: the window lacks the controls " + missing.join(", ")).toStdString());

  m_pending.resize(m_texts.rbegin()->first + 1);
  m_flushTimer.setSingleShot(true);
  m_flushTimer.setInterval(kFlushMs);
  QObject::connect(&m_flushTimer, &QTimer::timeout, &m_flushTimer, [this] { flushTexts(); });
  for (auto [n, edit] : m_texts)
    QObject::connect(edit, &QLineEdit::textEdited, &m_flushTimer, [this, n = n] { m_pending[n].reset(); });
}

std::string QtPanel::text(TextField t) const {
  QLineEdit* edit = m_texts.at(t.n);
  if (const auto& waiting = m_pending[t.n]) return *waiting;
  return edit->text().toStdString();
}

void QtPanel::setText(TextField t, std::string_view text) {
  m_texts.at(t.n);  // an unknown field fails here, as in text()
  auto& waiting = m_pending[t.n];
  if (!waiting) m_pendingFields.push_back(t.n);
  waiting = std::string(text);
  if (!m_flushTimer.isActive()) m_flushTimer.start();
}

// Unchanged texts are not written again: a read-out that stays the same costs no
// repaint.
void QtPanel::flushTexts() {
  m_flushTimer.stop();
  for (int n : m_pendingFields) {
    auto& waiting = m_pending[n];
    if (!waiting) continue;
    QLineEdit* edit = m_texts.at(n);
    const QString next = QString::fromStdString(*waiting);
    waiting.reset();
    if (edit->text() == next) continue;
    edit->setText(next);
    edit->setCursorPosition(0);  // a long number shows its sign and leading digits
  }
  m_pendingFields.clear();
}

bool QtPanel::checked(CheckBox c) const { return m_checks.at(c.n)->isChecked(); }

void QtPanel::setChecked(CheckBox c, bool on) { m_checks.at(c.n)->setChecked(on); }

bool QtPanel::selected(OptionButton o) const { return m_options.at(o.n)->isChecked(); }

void QtPanel::select(OptionButton o) { m_options.at(o.n)->setChecked(true); }

QString QtPanel::displayText(std::string_view text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s;
}

int QtPanel::showBox(std::string_view text, int buttons) {
  flushTexts();  // the fields behind the box show what the operation wrote so far
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kalvo"), displayText(text),
                  QMessageBox::StandardButtons(buttons), m_window);
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

void QtPanel::message(std::string_view text) { showBox(text, QMessageBox::Ok); }

bool QtPanel::ask(std::string_view text) {
  return showBox(text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtPanel::timerOn() const { return m_timer1->isActive(); }

void QtPanel::setTimer(bool on) {
  if (on == m_timer1->isActive()) return;
  if (on)
    m_timer1->start();
  else
    m_timer1->stop();
}

Surface& QtPanel::picture1() { return *m_picture1; }
Surface& QtPanel::picture2() { return *m_picture2; }


std::filesystem::path QtPanel::dataFilePath() const {
  return std::filesystem::path(m_dataFolder.toStdString()) / "kalvo.dat";
}

}  // namespace kalvo
