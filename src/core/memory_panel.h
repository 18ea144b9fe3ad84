#pragma once
// The main window in memory: fields, switches, a message log, Yes/No answers from
// a queue, the timer flag and two recording pictures. Used by kalvo-batch and tests.
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/panel.h"

namespace kalvo {

class MemoryPanel : public Panel {
 public:
  struct Message {
    std::string text;
    bool yesNo = false;
    bool answer = true;  // Yes (or OK)
  };

  explicit MemoryPanel(NumberFormat fmt = {}, std::filesystem::path dataDir = ".", bool keepCalls = false);

  std::string text(TextField t) const override;
  void setText(TextField t, std::string_view text) override;
  bool checked(CheckBox c) const override;
  void setChecked(CheckBox c, bool on) override;
  bool selected(OptionButton o) const override;
  void select(OptionButton o) override;
  void message(std::string_view text) override;
  bool ask(std::string_view text) override;
  bool timerOn() const override { return m_timer; }
  void setTimer(bool on) override { m_timer = on; }
  RecordingSurface& picture1() override { return m_picture1; }
  RecordingSurface& picture2() override { return m_picture2; }
  NumberFormat numberFormat() const override { return m_fmt; }
  std::filesystem::path dataFilePath() const override { return m_dataDir / "kalvo.dat"; }
  std::string* dataBuffer() const override { return m_keepData ? &m_data : nullptr; }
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
  // From now on the data file's line groups are kept in memory, not written.
  void keepDataInMemory() { m_keepData = true; }
  std::string takeData() { return std::exchange(m_data, {}); }
  bool closed() const { return m_closed; }

 private:
  NumberFormat m_fmt;
  std::filesystem::path m_dataDir;
  std::map<int, std::string> m_texts;
  std::map<int, bool> m_checks;
  std::map<int, bool> m_options;
  std::deque<bool> m_answers;
  std::vector<Message> m_messages;
  bool m_timer = false;
  int m_aboutOpened = 0;
  bool m_closed = false;
  mutable std::optional<TextField> m_badField;
  bool m_keepData = false;
  mutable std::string m_data;
  RecordingSurface m_picture1;
  RecordingSurface m_picture2;
  std::function<void()> m_runStarted, m_readoutsWritten;
};

}  // namespace kalvo
