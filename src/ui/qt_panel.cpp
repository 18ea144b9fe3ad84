/*
 * Links the program's logic to the widgets of a Qt window. The constructor finds the controls by
 * name and throws one exception that lists all it lacks. Field writes wait in m_pending until a
 * timer, a message box or a question flushes them into the line edits, so a fast run does not
 * repaint at every write; text() looks at the waiting values too and so is never behind.
 * QuestionBar asks its question inside the window: ask() runs a nested event loop until a button
 * or Esc answers.
 */
#include "ui/qt_panel.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <QToolButton>

#include "io/setup_file.h"
#include "ui/data_folder.h"
#include "ui/language.h"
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
  // An option in the right box but with autoExclusive off is reported as well, because selecting
  // it would not clear the others of its frame.
  if (!box || box->objectName() != QLatin1String(frame) || !option->autoExclusive())
    missing << QStringLiteral("Option%1 in %2").arg(n).arg(QLatin1String(frame));
}

// The user's decimal separator; a separator that is not one ASCII character
// (no locale in use has one) falls back to the point.
NumberFormat localeNumberFormat() {
  const QString point = QLocale().decimalPoint();
  NumberFormat fmt;
  if (point.size() == 1 && point.at(0).unicode() < 128) fmt.decimal = static_cast<char>(point.at(0).unicode());
  fmt.pointToo = fmt.decimal == ',';  // "8.5" typed with the point reads as 8,5
  return fmt;
}

}  // namespace

// m_data is built from dataFilePath(), which reads m_dataFolder, so the class must declare
// m_dataFolder before m_data.
QtPanel::QtPanel(QWidget* window, QTimer* timer1, WindowActions actions)
    : m_window(window),
      m_timer1(timer1),
      m_actions(std::move(actions)),
      m_dataFolder(WindowDataFolder()),
      m_data(dataFilePath()) {
  m_numberFormat = localeNumberFormat();
  QStringList missing;
  // The tables are indexed by control number, hence the extra slot; slot 0 and numbers without a
  // control stay null.
  m_texts.assign(kLastTextField + 1, nullptr);
  m_checks.assign(kCheckBoxCount + 1, nullptr);
  m_options.assign(kOptionButtonCount + 1, nullptr);
  m_buttons.assign(kButtonCount + 1, nullptr);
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
    if (auto* w = findControl<QPushButton>(window, controlName(Command{n}), missing)) m_buttons[n] = w;
  m_picture1 = findControl<PictureWidget>(window, "Picture1", missing);
  m_picture2 = findControl<PictureWidget>(window, "Picture2", missing);
  if (!m_timer1) missing << QStringLiteral("Timer1");
  if (!missing.isEmpty())
    throw MissingControls(("Kalvo: the window lacks the controls " + missing.join(", ")).toStdString());

  m_run1 = std::make_unique<RunDrawing>(*m_picture1);
  m_run2 = std::make_unique<RunDrawing>(*m_picture2);
  // Another run holds kalvo.dat: this one goes unlogged, and says so once the
  // step or start that found it is over.
  m_data.onBusy([this](const DataFileHolder& holder) {
    // The message is built now and captured by value, as the holder is just a reference that need
    // not outlive this call.
    const Message held{MessageId::DataFileHeld,
                       {m_data.path().string(), holder.pid > 0 ? std::to_string(holder.pid) : "?"}};
    // A zero timer fires once control is back in the event loop; with m_window as its context it
    // is dropped if the window is destroyed first.
    QTimer::singleShot(0, m_window, [this, held] { message(held); });
  });
  m_pending.resize(m_texts.size());
  m_held.resize(m_texts.size());
  m_flushTimer.setSingleShot(true);
  m_flushTimer.setInterval(kFlushMs);
  // The timer is also the context object of the connections below. It is a member, so they end
  // with the panel and no lambda runs on a destroyed one.
  QObject::connect(&m_flushTimer, &QTimer::timeout, &m_flushTimer, [this] { flushTexts(); });
  for (int n : kTextFields)
    QObject::connect(m_texts[n], &QLineEdit::textEdited, &m_flushTimer, [this, n] {
      // Typing wins over a value still waiting, as the flush skips None. The field's number stays
      // in m_pendingFields, so a later write may list it twice; the second pass then finds None
      // and does nothing.
      m_pending[n].kind = Pending::None;
      if (n == kEndAngleField.n) m_endAngle.reset();  // the user types an angle
    });
}

namespace {

// Throws for a number in a gap of the table just as for one out of range, so callers can use the
// result without a null test.
template <class W>
W* widgetAt(const std::vector<W*>& widgets, int n) {
  if (n < 0 || static_cast<size_t>(n) >= widgets.size() || !widgets[n]) throw std::out_of_range("no such control");
  return widgets[n];
}

}  // namespace

QLineEdit* QtPanel::field(int n) const { return widgetAt(m_texts, n); }
QCheckBox* QtPanel::checkBox(int n) const { return widgetAt(m_checks, n); }
QRadioButton* QtPanel::option(int n) const { return widgetAt(m_options, n); }
QPushButton* QtPanel::button(int n) const { return widgetAt(m_buttons, n); }

// Formats a waiting number when it is first read or flushed and keeps the result as text, so later
// reads cost nothing and a number overwritten before that is never formatted.
const std::string& QtPanel::pendingText(Pending& w) const {
  if (w.kind == Pending::Number) {
    w.text = formatNumber(w.number, m_numberFormat);
    w.kind = Pending::Text;
  }
  return w.text;
}

// Lists the field for the next flush and returns its entry, whose kind the caller must then set. A
// running timer is not restarted, otherwise a steady stream of writes would put the flush off for
// ever.
QtPanel::Pending& QtPanel::pending(TextField t) {
  field(t.n);  // an unknown field fails here, as in text()
  Pending& w = m_pending[t.n];
  if (w.kind == Pending::None) m_pendingFields.push_back(t.n);
  if (!m_flushTimer.isActive()) m_flushTimer.start();
  return w;
}

std::string QtPanel::text(TextField t) const {
  QLineEdit* edit = field(t.n);
  // A held text comes before both the waiting value and the widget, so a field can show one thing
  // and read as another. setText() drops it, setNumber() leaves it.
  if (const auto& kept = m_held[t.n]) return *kept;
  if (Pending& waiting = m_pending[t.n]; waiting.kind != Pending::None) return pendingText(waiting);
  return edit->text().toStdString();
}

void QtPanel::holdText(int n, std::string text) {
  field(n);
  m_held[n] = std::move(text);
}

void QtPanel::setText(TextField t, std::string_view text) {
  // This comes first: it throws for an unknown field before anything changes, and it queues the
  // field only while the kind is still None.
  Pending& w = pending(t);
  m_held[t.n].reset();
  if (t.n == kEndAngleField.n) m_endAngle.reset();
  w.kind = Pending::Text;
  w.text.assign(text);
}

void QtPanel::setNumber(TextField t, double v) {
  Pending& w = pending(t);
  if (t.n == kEndAngleField.n) m_endAngle.reset();
  w.kind = Pending::Number;
  w.number = v;
}

// Shows a value in the end angle's field without losing the angle. The angle is taken out first
// because setNumber() clears m_endAngle. With "90" in the field, setYReadout(1.5) shows 1.5 while
// endAngleText() still gives "90", and a second call passes the same "90" on.
void QtPanel::setYReadout(double v) {
  std::optional<std::string> angle = m_endAngle ? std::move(m_endAngle) : text(kEndAngleField);
  setNumber(kEndAngleField, v);
  m_endAngle = std::move(angle);
}

// A number text written anew with the other separator; any other text as it is.
void QtPanel::setNumberFormat(NumberFormat fmt) {
  // Waiting numbers must be written out while m_numberFormat is still the old one, as the loop
  // below reads every text in the old format.
  flushTexts();
  const NumberFormat old = m_numberFormat;
  m_numberFormat = fmt;
  auto rewritten = [&](const std::string& text) {
    return parseNumber(text, old) ? fromFileText(toFileText(text, old), fmt) : text;
  };
  for (int n : kTextFields) {
    if (!m_texts[n]) continue;
    const std::string next = rewritten(m_texts[n]->text().toStdString());
    // setText() does not emit textEdited, so this does not count as typing and m_endAngle survives
    // to be rewritten below.
    if (next != m_texts[n]->text().toStdString()) m_texts[n]->setText(QString::fromStdString(next));
    if (m_held[n]) m_held[n] = rewritten(*m_held[n]);
  }
  if (m_endAngle) m_endAngle = rewritten(*m_endAngle);
}

std::string QtPanel::endAngleText() const { return m_endAngle ? *m_endAngle : text(kEndAngleField); }

// Unchanged texts are not written again: a read-out that stays the same costs no
// repaint.
void QtPanel::flushTexts() {
  m_flushTimer.stop();
  for (int n : m_pendingFields) {
    Pending& waiting = m_pending[n];
    if (waiting.kind == Pending::None) continue;
    QLineEdit* edit = m_texts[n];
    const QString next = QString::fromStdString(pendingText(waiting));
    // Reset even when the text turns out unchanged, otherwise pending() would not list the field
    // again.
    waiting.kind = Pending::None;
    if (edit->text() == next) continue;
    edit->setText(next);
    edit->setCursorPosition(0);  // a long number shows its sign and leading digits
  }
  m_pendingFields.clear();
}

bool QtPanel::checked(CheckBox c) const { return checkBox(c.n)->isChecked(); }

void QtPanel::setChecked(CheckBox c, bool on) { checkBox(c.n)->setChecked(on); }

bool QtPanel::selected(OptionButton o) const { return option(o.n)->isChecked(); }

void QtPanel::select(OptionButton o) { option(o.n)->setChecked(true); }

int QtPanel::showBox(const QString& text, int buttons) {
  flushTexts();  // the fields behind the box show what the operation wrote so far
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kalvo"), text, QMessageBox::StandardButtons(buttons), m_window);
  // Plain text keeps Qt from reading a "<" in a path or text as markup.
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

void QtPanel::message(const Message& m) { showBox(translatedMessage(m), QMessageBox::Ok); }

bool QtPanel::ask(const Message& m) {
  // askInstead may answer in place of the box; when it returns no value, the box is shown after
  // all.
  if (askInstead)
    if (const std::optional<bool> answer = askInstead(m)) return *answer;
  return showBox(translatedMessage(m), QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool QtPanel::timerOn() const { return m_timer1->isActive(); }

void QtPanel::setTimer(bool on) {
  // Starting an active QTimer restarts its interval, so repeated calls with true would keep
  // delaying the next tick.
  if (on == m_timer1->isActive()) return;
  if (on)
    m_timer1->start();
  else
    m_timer1->stop();
}

Surface& QtPanel::picture1() { return *m_run1; }
Surface& QtPanel::picture2() { return *m_run2; }

std::filesystem::path QtPanel::dataFilePath() const {
  return std::filesystem::path(m_dataFolder.toStdString()) / "kalvo.dat";
}

// ---- the light run's question ----

QuestionBar::QuestionBar(QtPanel& panel, QWidget* parent) : QFrame(parent), m_panel(panel) {
  setObjectName(QStringLiteral("lightQuestion"));
  setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 8, 4);
  m_text = new QLabel(this);
  m_text->setObjectName(QStringLiteral("lightQuestionText"));
  m_text->setTextFormat(Qt::PlainText);
  row->addWidget(m_text, 1);
  auto button = [&](const char* name, std::function<void()> act) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(b, &QToolButton::clicked, this, std::move(act));
    row->addWidget(b);
    return b;
  };
  m_goOn = button("questionGoOn", [this] { answerWith(true); });
  m_auto = button("questionAuto", [this] {
    m_panel.checkBox(kAutoPn)->setChecked(true);
    answerWith(true);
  });
  m_stop = button("questionStop", [this] { answerWith(false); });
  m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  m_escape->setContext(Qt::WindowShortcut);
  // Enabled only while a question waits, so Esc keeps its usual effect in the window at other
  // times.
  m_escape->setEnabled(false);
  QObject::connect(m_escape, &QShortcut::activated, this, [this] { answerWith(false); });
  retranslate();
  hide();
}

// Buttons, shortcut and key press all end here. Before the loop exists the answer is just stored,
// and ask() then skips the loop.
void QuestionBar::answerWith(bool yes) {
  if (!m_waiting) return;
  m_answer = yes;
  if (m_loop) m_loop->quit();
}

bool QuestionBar::ask(const Message& m) {
  if (m_waiting) return false;  // one question at a time; none can come inside another
  m_panel.flushTexts();         // the read-outs show what the run wrote so far
  m_text->setText(translatedMessage(m));
  m_answer.reset();
  m_waiting = true;
  ++m_asked;
  // Read before the bar takes the focus. The widget may be deleted while the loop runs; QPointer
  // then turns null and the focus is not given back.
  QPointer<QWidget> focus = QApplication::focusWidget();
  show();
  m_goOn->setFocus(Qt::OtherFocusReason);
  m_escape->setEnabled(true);
  QEventLoop loop;
  m_loop = &loop;
  if (!m_answer) loop.exec();  // an answer given while the bar appeared is already in
  // The loop lives on this stack frame, so the pointer must not outlast it.
  m_loop = nullptr;
  m_waiting = false;
  m_escape->setEnabled(false);
  hide();
  if (focus) focus->setFocus(Qt::OtherFocusReason);
  // The loop can also end without an answer, for instance when the application quits; that counts
  // as a no.
  return m_answer.value_or(false);
}

// Esc on the bar's buttons (where the question puts the focus) is "Стоп", as
// it was "Нет" in the box; elsewhere in the window the shortcut catches it.
void QuestionBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && m_waiting) {
    answerWith(false);
    return;
  }
  QFrame::keyPressEvent(event);
}

void QuestionBar::changeEvent(QEvent* event) {
  // Qt sends this event when a translator is installed or removed, so the buttons follow a
  // language switch even while a question is open.
  if (event->type() == QEvent::LanguageChange) retranslate();
  QFrame::changeEvent(event);
}

void QuestionBar::retranslate() {
  // The lambda hides the literals from Qt's text extraction, so each one is marked with
  // QT_TRANSLATE_NOOP where it is passed.
  auto said = [](const char* russian) { return QCoreApplication::translate("kalvo", russian); };
  m_goOn->setText(said(QT_TRANSLATE_NOOP("kalvo", "Продолжить")));
  m_goOn->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Лучи проходят следующий слой")));
  m_auto->setText(said(QT_TRANSLATE_NOOP("kalvo", "Авто")));
  m_auto->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Лучи идут до конца без вопросов (AutoPn)")));
  m_stop->setText(said(QT_TRANSLATE_NOOP("kalvo", "Стоп")));
  m_stop->setToolTip(said(QT_TRANSLATE_NOOP("kalvo", "Закончить опыт со светом здесь")));
}

}  // namespace kalvo
