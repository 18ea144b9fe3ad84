#pragma once
// The panel as one operation sees it: every message text is shown at most once.
// A fault that strikes several parts of an operation in turn (the four
// evaluations of a step, both plots of a display step) is reported once, not
// once per part; questions are always asked. Everything else goes to the panel
// as it is, so every virtual of Panel is forwarded here.
#include <set>
#include <string>

#include "core/panel.h"

namespace kalvo {

class OncePerOperation : public Panel {
 public:
  explicit OncePerOperation(Panel& p) : m_p(p) {}

  std::string text(TextField t) const override { return m_p.text(t); }
  void setText(TextField t, std::string_view text) override { m_p.setText(t, text); }
  void setNumber(TextField t, double v) override { m_p.setNumber(t, v); }
  void setYReadout(double v) override { m_p.setYReadout(v); }
  std::string endAngleText() const override { return m_p.endAngleText(); }
  bool checked(CheckBox c) const override { return m_p.checked(c); }
  void setChecked(CheckBox c, bool on) override { m_p.setChecked(c, on); }
  bool selected(OptionButton o) const override { return m_p.selected(o); }
  void select(OptionButton o) override { m_p.select(o); }
  void message(const Message& m) override {
    if (m_shown.emplace(messageText(m)).second) m_p.message(m);
  }
  bool ask(const Message& m) override { return m_p.ask(m); }
  bool timerOn() const override { return m_p.timerOn(); }
  void setTimer(bool on) override { m_p.setTimer(on); }
  Surface& picture1() override { return m_p.picture1(); }
  Surface& picture2() override { return m_p.picture2(); }
  NumberFormat numberFormat() const override { return m_p.numberFormat(); }
  double number(TextField t) const override { return m_p.number(t); }
  DataSink& dataSink() override { return m_p.dataSink(); }
  void runStarted() override { m_p.runStarted(); }
  void readoutsWritten() override { m_p.readoutsWritten(); }
  void openAbout() override { m_p.openAbout(); }
  void closeWindow() override { m_p.closeWindow(); }
  // Only the first field of the operation: the one whose fault ended it.
  void fieldDidNotConvert(TextField t) const override {
    if (!m_badSeen) m_p.fieldDidNotConvert(t);
    m_badSeen = true;
  }

 private:
  Panel& m_p;
  mutable bool m_badSeen = false;
  std::set<std::string, std::less<>> m_shown;
};

}  // namespace kalvo
