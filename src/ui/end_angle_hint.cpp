#include "ui/end_angle_hint.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QEvent>

#include "core/controls.h"
#include "ui/number_field.h"
#include "ui/qt_panel.h"

namespace kalvo {

EndAngleHint::EndAngleHint(QtPanel& panel) : QObject(panel.checkBox(kCycloidEndAngle)), m_panel(panel) {
  QCheckBox* box = panel.checkBox(kCycloidEndAngle);
  auto* field = static_cast<NumberField*>(panel.field(kEndAngleField.n));
  m_checkTip = box->toolTip();
  m_fieldMeaning = field->meaning();
  box->installEventFilter(this);
  field->installEventFilter(this);
}

QString EndAngleHint::line() const {
  return QCoreApplication::translate("kalvo", "Конечный угол fiK2 для пуска: %1 рад")
      .arg(QString::fromStdString(m_panel.endAngleText()));
}

// The hint is formed when the tooltip is asked for, so it always names the angle
// as it is now; the field composes its tooltip from its meaning afterwards.
bool EndAngleHint::eventFilter(QObject* watched, QEvent* event) {
  // The window has put its texts anew in the new language (a parent hears of a
  // switch before its children): the box's and the field's own texts again.
  if (event->type() == QEvent::LanguageChange) {
    if (watched == m_panel.checkBox(kCycloidEndAngle))
      m_checkTip = m_panel.checkBox(kCycloidEndAngle)->toolTip();
    else
      m_fieldMeaning = static_cast<NumberField*>(m_panel.field(kEndAngleField.n))->meaning();
    return false;
  }
  if (event->type() != QEvent::ToolTip) return false;
  auto join = [this](const QString& own) { return own.isEmpty() ? line() : own + QLatin1Char('\n') + line(); };
  if (watched == m_panel.checkBox(kCycloidEndAngle))
    m_panel.checkBox(kCycloidEndAngle)->setToolTip(join(m_checkTip));
  else
    static_cast<NumberField*>(m_panel.field(kEndAngleField.n))->setMeaning(join(m_fieldMeaning));
  return false;
}

}  // namespace kalvo
