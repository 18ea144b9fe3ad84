#include "ui/live_fields.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <cmath>

#include "core/message_table.h"
#include "core/numtext.h"
#include "ui/qt_panel.h"

namespace kalvo {

namespace {

constexpr int kRetryMs = 50;  // while another operation holds the window

}  // namespace

LiveFields::LiveFields(QtPanel& panel, std::function<bool()> busy, std::function<void(std::function<void()>)> operation,
                       Committed committed)
    : QObject(panel.field(kLiveFields[0].n)),
      m_panel(panel),
      m_busy(std::move(busy)),
      m_operation(std::move(operation)),
      m_committed(std::move(committed)) {
  for (TextField f : kLiveFields) {
    const int n = f.n;
    QLineEdit* edit = panel.field(n);
    connect(edit, &QLineEdit::textEdited, this, [this, n] { edited(n); });
    connect(edit, &QLineEdit::editingFinished, this, [this, n] { finished(n); });
    edit->installEventFilter(this);
  }
}

bool LiveFields::acceptable(int n, const QString& text) const {
  return liveValue(TextField{n}, text.toStdString(), m_panel.numberFormat()).has_value();
}

// The text a run reads is the one the field had when it took the focus, or
// after the last keystroke made while no run went on; the first keystroke
// during a run holds it for the run until the edit is finished.
void LiveFields::edited(int n) {
  if (!m_panel.timerOn()) {
    m_good[n] = m_panel.field(n)->text();
    return;
  }
  if (!m_panel.held(n)) m_panel.holdText(n, m_good[n].toStdString());
}

bool LiveFields::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (TextField f : kLiveFields)
      if (watched == m_panel.field(f.n) && !m_panel.held(f.n)) m_good[f.n] = m_panel.field(f.n)->text();
  return false;
}

void LiveFields::finished(int n) {
  if (!m_panel.held(n)) return;
  if (m_busy()) {
    QTimer::singleShot(kRetryMs, this, [this, n] { finished(n); });
    return;
  }
  if (acceptable(n, m_panel.field(n)->text())) {
    const NumberFormat fmt = m_panel.numberFormat();
    const auto before = parseNumber(m_panel.text(TextField{n}), fmt);
    m_good[n] = m_panel.field(n)->text();
    m_panel.releaseText(n);
    const auto after = parseNumber(m_panel.text(TextField{n}), fmt);
    if (before && after && *before != *after && m_panel.timerOn()) m_committed(n, *before, *after);
    return;
  }
  // After the focus has gone where the user sent it: the refusal brings it back.
  QTimer::singleShot(0, this, [this, n] {
    if (m_panel.held(n)) m_operation([this, n] { refuse(n); });
  });
}

void LiveFields::refuse(int n) {
  QLineEdit* edit = m_panel.field(n);
  const QString good = QString::fromStdString(m_panel.text(TextField{n}));
  m_panel.releaseText(n);
  edit->setText(good);
  m_panel.message(MessageId::BadInput);
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

}  // namespace kalvo
