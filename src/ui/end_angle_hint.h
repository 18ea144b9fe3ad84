#pragma once
// Text41 shows the read-out "Y" during a run, and it is the cycloid's end angle
// fiK2 for the next start. The angle that start will read stands in the
// tooltips of Check7 "циклоида с заданным конечным углом" and of the field.
#include <QObject>

namespace kalvo {

class QtPanel;

class EndAngleHint : public QObject {
 public:
  explicit EndAngleHint(QtPanel& panel);

  // "Конечный угол fiK2 для пуска: 3,1416 рад".
  QString line() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtPanel& m_panel;
  QString m_checkTip, m_fieldMeaning;  // the controls' own tooltip and meaning
};

}  // namespace kalvo
