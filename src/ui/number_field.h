#pragma once
// A field of the main window that holds a number. Where the general form of
// the number is wider than the field ("-1,23456789012345E-300" in a read-out at
// 1024 × 768), the field shows it shortened, never cut: the sign, the leading
// digits, "…" for the digits left out, and the exponent, so that 5,72846307831203E+299
// never reads as 5.7. The whole text is what the program reads and writes; it is
// shown whole while the field has the focus and in its tooltip, after the
// quantity's meaning and unit.
#include <QLineEdit>
#include <QFont>
#include <QString>

#include <utility>

#include "core/numtext.h"

class QFontMetrics;

namespace kalvo {

class NumberField : public QLineEdit {
  Q_OBJECT

 public:
  explicit NumberField(QWidget* parent = nullptr);

  // "Kj1 — коэффициент внутреннего вязкого трения тела 1, Н·с/м".
  void setMeaning(const QString& meaning) { m_meaning = meaning; }
  QString meaning() const { return m_meaning; }

  // How a field the program writes shows its number without the focus: as it
  // stands, with at most twelve significant digits, or as a travel time ("—"
  // while not measured). The text itself keeps every digit.
  enum class Shown { AsWritten, Rounded, TravelTime };
  void setShown(Shown rule, NumberFormat fmt) {
    m_rule = rule;
    m_format = fmt;
  }

  // What the field shows when it does not have the focus, and in which font:
  // its own, or a smaller one where even the shortened text is too wide (an
  // exponent in a narrow input field).
  QString shownText() const { return shown().first; }
  QFont shownFont() const { return shown().second; }
  // The width that text may take.
  int textRoom() const;

  // The number text shortened to fit `room` pixels: leading digits and the
  // exponent kept, "…" for what is left out; the text itself when it fits.
  static QString shortened(const QString& text, const QFontMetrics& metrics, int room);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  std::pair<QString, QFont> shown() const;
  QString readable() const;
  QString m_meaning;
  Shown m_rule = Shown::AsWritten;
  NumberFormat m_format;
};

}  // namespace kalvo
