#pragma once
// The main window in memory: fields, switches, a message log, Yes/No answers from
// a queue, the timer flag and two recording pictures; the data file's groups go
// to the sink it is given. Used by kalvo-batch, studies and tests.
//
// Controls are kept in arrays by number: the model reads switches several times
// per trajectory and stage. A number written into a field is kept as it is and
// turned into text when the field is first read, so that read-outs rewritten at
// every step cost no formatting until someone looks at them; the number a text
// holds is kept once read, until the text changes. Reading a field may therefore
// change the panel's memory: a panel belongs to one thread.
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/panel.h"

namespace kalvo {

class MemoryPanel : public Panel {
 public:
  // A message as shown: its Russian text (core/message_table.h) and its id.
  struct Message {
    std::string text;
    bool yesNo = false;
    bool answer = true;  // Yes (or OK)
    MessageId id = MessageId::BadInput;
  };

  // The data file's groups go to data, which outlives the panel and is shared by
  // its copies; a panel given none keeps no data.
  explicit MemoryPanel(NumberFormat fmt = {}, DataSink* data = nullptr, bool keepCalls = false);

  std::string text(TextField t) const override;
  void setText(TextField t, std::string_view text) override;
  void setNumber(TextField t, double v) override;
  double number(TextField t) const override;
  void setYReadout(double v) override;
  std::string endAngleText() const override;
  bool checked(CheckBox c) const override;
  void setChecked(CheckBox c, bool on) override;
  bool selected(OptionButton o) const override;
  void select(OptionButton o) override;
  void message(const kalvo::Message& m) override;
  bool ask(const kalvo::Message& m) override;
  bool timerOn() const override { return m_timer; }
  void setTimer(bool on) override { m_timer = on; }
  RecordingSurface& picture1() override { return m_picture1; }
  RecordingSurface& picture2() override { return m_picture2; }
  NumberFormat numberFormat() const override { return m_fmt; }
  // The numbers' form from now on (the page's language changed): every text
  // that holds a number is written with the new separator, others stay.
  void setNumberFormat(NumberFormat fmt);
  DataSink& dataSink() override;
  void setDataSink(DataSink* data) { m_data = data; }
  void openAbout() override { ++m_aboutOpened; }
  void closeWindow() override { m_closed = true; }
  void fieldDidNotConvert(TextField t) const override { m_badField = t; }
  // The field whose text the last operation with such a fault could not convert.
  std::optional<TextField> badField() const { return m_badField; }
  void runStarted() override {
    if (m_runStarted) m_runStarted();
  }
  void readoutsWritten() override {
    if (m_readoutsWritten) m_readoutsWritten();
  }
  void setRunListeners(std::function<void()> started, std::function<void()> readouts) {
    m_runStarted = std::move(started);
    m_readoutsWritten = std::move(readouts);
  }

  // Answers for the coming Yes/No questions, in order; Yes once they are used up.
  void queueAnswers(std::vector<bool> answers);
  const std::vector<Message>& messages() const { return m_messages; }
  void clearMessages() { m_messages.clear(); }
  int aboutOpened() const { return m_aboutOpened; }
  bool closed() const { return m_closed; }

 private:
  NumberFormat m_fmt;
  DataSink* m_data;
  // A field's text, or the number written into it until its text is first
  // asked for; and the number read from the text, once read.
  struct Field {
    std::string text;
    double number = 0;
    bool numberOnly = false;
    std::optional<double> read;
  };
  Field& field(TextField t) const;

  mutable std::array<Field, kLastTextField + 1> m_fields;
  // The end angle's text while Text41 shows a Y read-out.
  std::optional<std::string> m_endAngle;
  std::array<bool, kCheckBoxCount + 1> m_checks{};
  std::array<bool, kOptionButtonCount + 1> m_options{};
  std::deque<bool> m_answers;
  std::vector<Message> m_messages;
  bool m_timer = false;
  int m_aboutOpened = 0;
  bool m_closed = false;
  mutable std::optional<TextField> m_badField;
  RecordingSurface m_picture1;
  RecordingSurface m_picture2;
  std::function<void()> m_runStarted, m_readoutsWritten;
};

}  // namespace kalvo
