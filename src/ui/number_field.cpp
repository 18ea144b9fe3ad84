/*
 * Paints a line edit's number so that it fits the field, while the text itself stays untouched.
 * shown() decides both the painted form and the tooltip: it applies the display rule, shortens the
 * result to the measured room and, where that is still too wide, shrinks the font. While the field
 * has the focus, shown() gives back the plain text and font.
 */
#include "ui/number_field.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>

#include "core/number_display.h"
#include "session/layout_rules.h"

namespace kalvo {

NumberField::NumberField(QWidget* parent) : QLineEdit(parent) {}

QString NumberField::shortened(const QString& text, const QFontMetrics& metrics, int room) {
  return QString::fromStdString(shortenedNumber(text.toStdString(), [&](std::string_view form) {
    return metrics.horizontalAdvance(QString::fromUtf8(form.data(), static_cast<qsizetype>(form.size()))) <= room;
  }));
}

int NumberField::textRoom() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
  const QMargins m = textMargins();
  return r.width() - m.left() - m.right() - 4;  // QLineEdit's own horizontal margin, 2 px a side
}

QString NumberField::readable() const {
  if (m_rule == Shown::AsWritten) return text();
  const std::string t = text().toStdString();
  return QString::fromStdString(m_rule == Shown::Rounded ? shownNumber(t, m_format) : shownTravelTime(t, m_format));
}

std::pair<QString, QFont> NumberField::shown() const {
  if (hasFocus()) return {text(), font()};
  const int room = textRoom();
  const QString whole = readable();
  QFont f = font();
  QString s = shortened(whole, QFontMetrics(f), room);
  // Each step shortens the whole text anew, since a smaller font may leave room for more digits.
  // The sizes run from 90 % to 60 % of the field's own: a 10 pt font is tried at 9, 8, 7 and 6 pt,
  // and the last is used even if it is still too wide.
  for (int k = 9; k >= 6 && QFontMetrics(f).horizontalAdvance(s) > room; --k) {
    f.setPointSizeF(font().pointSizeF() * k / 10);
    s = shortened(whole, QFontMetrics(f), room);
  }
  return {s, f};
}

void NumberField::paintEvent(QPaintEvent* event) {
  const auto [shown, shownIn] = this->shown();
  // QLineEdit paints itself here, with its cursor and selection; the code below draws just the
  // panel and the text.
  if (shown == text() && shownIn == font()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOptionFrame option;
  initStyleOption(&option);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  r.adjust(2, 0, -2, 0);
  painter.setFont(shownIn);
  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

bool NumberField::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    QString tip = m_meaning;
    if (shownText() != text()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + text();
    setToolTip(tip);
  }
  return QLineEdit::event(event);
}

}  // namespace kalvo
