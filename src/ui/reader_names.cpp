/*
 * Gives the window's controls and its two pictures the accessible names and descriptions that a
 * screen reader speaks. Control names come from the control table's meanings, the widgets' own
 * captions and the first lines of their tooltips, so the window must have its texts and tooltips
 * before this runs. The pictures' descriptions are summaries formed from the session, renewed by a
 * repeating timer. A change of the window's language runs both passes again.
 */
#include "ui/reader_names.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "core/control_names.h"
#include "session/picture_summary.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/picture_widget.h"

namespace kalvo {

namespace {

QString meaningOf(const ControlInfo& c) { return translatedCoreText(QString::fromUtf8(c.meaning)); }

// A caption that says nothing read aloud ("+", "--") gives way to the meaning.
bool hasWord(const QString& caption) {
  // Two letters in a row count as a word: "Kj1" passes, while "+", "--" or a single letter do not.
  static const QRegularExpression letter(QStringLiteral("\\p{L}{2}"));
  return caption.contains(letter);
}

// Writes only what differs, so that a repeated pass does not report unchanged texts to the screen
// reader as changes.
void setNames(QWidget* w, const QString& name, const QString& description) {
  if (w->accessibleName() != name) w->setAccessibleName(name);
  if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

// The first line of a tooltip: a field's tooltip adds its whole number below.
QString firstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }

}  // namespace

// The window's panel, pictures and session must already exist, since both passes use them at once.
ReaderNames::ReaderNames(MainWindow& window) : QObject(&window), m_window(window) {
  nameControls();
  describePictures();
  window.installEventFilter(this);
  m_follow.setInterval(kDescriptionMs);
  connect(&m_follow, &QTimer::timeout, this, &ReaderNames::describePictures);
  m_follow.start();
}

// Only watches: the base class returns false, so the event still reaches the window.
bool ReaderNames::eventFilter(QObject* watched, QEvent* event) {
  // The window puts its texts anew on this event after the filter has seen it.
  if (watched == &m_window && event->type() == QEvent::LanguageChange)
    QTimer::singleShot(0, this, [this] {
      nameControls();
      describePictures();
    });
  return QObject::eventFilter(watched, event);
}

void ReaderNames::nameControls() {
  QtPanel& panel = m_window.panel();
  // By QtPanel's contract a table entry whose control the window lacks throws std::out_of_range
  // here.
  for (const ControlInfo& c : controlTable()) {
    const QString meaning = meaningOf(c);
    switch (c.ref.kind) {
      case ControlRef::Text:  // "Kj1 — коэффициент внутреннего вязкого трения тела 1, Н·с/м"
        setNames(panel.field(c.ref.n), meaning, meaning);
        break;
      case ControlRef::Check: {
        QCheckBox* box = panel.checkBox(c.ref.n);
        const QString tip = firstLine(box->toolTip());
        // A box captioned "+" with no tooltip gets the meaning as both its name and its
        // description.
        setNames(box, hasWord(box->text()) ? box->text() : meaning, tip.isEmpty() ? meaning : tip);
        break;
      }
      case ControlRef::Option: {
        QRadioButton* option = panel.option(c.ref.n);
        setNames(option, hasWord(option->text()) ? option->text() : meaning, meaning);
        break;
      }
      case ControlRef::Command: {
        QPushButton* button = panel.button(c.ref.n);
        const QString tip = firstLine(button->toolTip());
        // simplified() turns a line break in a caption into a single space, so that the name is
        // one line.
        setNames(button, hasWord(button->text()) ? button->text().simplified() : meaning,
                 tip.isEmpty() ? meaning : tip);
        break;
      }
    }
  }
  // Frames by what they choose: two are both captioned "Поле".
  for (QGroupBox* frame : m_window.findChildren<QGroupBox*>()) {
    const QString tip = firstLine(frame->toolTip());
    setNames(frame, tip.isEmpty() ? frame->title() : tip, tip);
  }
  // The rest that takes the focus (the language, the pace, the set-up buttons):
  // their caption, else their tooltip.
  for (QWidget* w : m_window.findChildren<QWidget*>()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QLineEdit*>(w) || qobject_cast<QGroupBox*>(w)) continue;
    if (qobject_cast<PictureWidget*>(w) || !w->accessibleName().isEmpty()) continue;
    const QString tip = firstLine(w->toolTip());
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) caption = button->text().simplified();
    if (caption.isEmpty() || !hasWord(caption)) caption = tip;
    // With neither a worded caption nor a tooltip there is nothing to say, and the widget stays as
    // it is.
    if (caption.isEmpty()) continue;
    setNames(w, caption, tip);
  }
  // The present description is handed back unchanged, because describePictures() owns it.
  setNames(&m_window.picture1(), QCoreApplication::translate("kalvo", "Траектории"),
           m_window.picture1().accessibleDescription());
  setNames(&m_window.picture2(), QCoreApplication::translate("kalvo", "Осциллограмма"),
           m_window.picture2().accessibleDescription());
}

void ReaderNames::describePictures() {
  const SummaryWords words = [](std::string_view russian) {
    // A string_view need not end in a zero byte, so its length is passed along.
    return translatedCoreText(QString::fromUtf8(russian.data(), static_cast<qsizetype>(russian.size()))).toStdString();
  };
  const Session& session = m_window.session();
  for (auto [picture, text] : {std::pair(&m_window.picture1(), viewSummary(session, words)),
                               std::pair(&m_window.picture2(), oscillogramSummary(session, words))}) {
    const QString description = QString::fromStdString(text);
    if (picture->accessibleDescription() != description) picture->setAccessibleDescription(description);
  }
}

}  // namespace kalvo
