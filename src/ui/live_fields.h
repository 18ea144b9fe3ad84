#pragma once
// The fields a run reads at every step: the scales Mx, M, Mt and the free-motion
// colour "Цвет5". While a run goes on, a new text of one of them counts only once
// its edit is finished (Enter, Tab, leaving the field): the digits typed on the
// way ("0" of "0,5") and an empty field are never read. A finished text that does not convert, or a scale of 0
// (the run divides by it), is refused with "Введите правильно данные": the field
// gets its last good text back and keeps the focus, and the run goes on. A new
// scale that is taken redraws its picture at that scale (RedrawForNewScale).
#include <QObject>

#include <QString>

#include <functional>
#include <map>

#include "core/controls.h"
#include "session/live_fields.h"

namespace kalvo {

class QtPanel;

class LiveFields : public QObject {
 public:
  // `busy` tells whether an operation is running (its message box may take the
  // focus); `operation` runs a function as one operation of the window.
  // `committed` hears of every new value a run takes: field, old and new number.
  using Committed = std::function<void(int field, double before, double after)>;
  LiveFields(QtPanel& panel, std::function<bool()> busy, std::function<void(std::function<void()>)> operation,
             Committed committed);

  // Whether `text` is a value the run can take for field n.
  bool acceptable(int n, const QString& text) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void edited(int n);
  void finished(int n);
  void refuse(int n);

  QtPanel& m_panel;
  std::function<bool()> m_busy;
  std::function<void(std::function<void()>)> m_operation;
  Committed m_committed;
  std::map<int, QString> m_good;  // by field: the text the run reads
};

}  // namespace kalvo
