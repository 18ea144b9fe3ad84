#pragma once
// The page as the model sees it. Fields and switches are kept by a MemoryPanel
// (the same number-to-text rules as kalvo-batch); the page adds what a person
// sees: messages shown in the page, questions answered in the page, and the two
// canvases.
//
// A browser page must not block in a dialog, so a question cannot be answered
// while the model waits for it. The operation that asks is run again instead: the
// first time it stops at the question (Unanswered), the page shows the question,
// and once it is answered the operation runs anew from the state it began in,
// with the answers given so far, up to the next question or its end. The model is
// deterministic, so the run repeats itself to the letter; what it drew and said
// on the way is not drawn or said twice.
#include <functional>
#include <string>
#include <vector>

#include "core/memory_panel.h"
#include "io/data_file.h"
#include "io/setup_file.h"  // Language
#include "session/run_drawing.h"
#include "web_surface.h"

namespace kalvo {

// Thrown by ask() for a question the page has no answer for yet. Not a
// std::exception, so that no handler of the model takes it for a fault.
struct Unanswered {};

class WebPanel : public Panel {
 public:
  struct Hooks {
    std::function<void()> runStarted, readoutsWritten, openAbout, closeWindow;
  };
  WebPanel(NumberFormat fmt, std::filesystem::path dataDir, Hooks hooks);

  std::string text(TextField t) const override { return m_state.text(t); }
  void setText(TextField t, std::string_view text) override { m_state.setText(t, text); }
  void setNumber(TextField t, double v) override { m_state.setNumber(t, v); }
  double number(TextField t) const override { return m_state.number(t); }
  void setYReadout(double v) override { m_state.setYReadout(v); }
  std::string endAngleText() const override { return m_state.endAngleText(); }
  bool checked(CheckBox c) const override { return m_state.checked(c); }
  void setChecked(CheckBox c, bool on) override { m_state.setChecked(c, on); }
  bool selected(OptionButton o) const override { return m_state.selected(o); }
  void select(OptionButton o) override { m_state.select(o); }
  bool timerOn() const override { return m_state.timerOn(); }
  void setTimer(bool on) override { m_state.setTimer(on); }
  NumberFormat numberFormat() const override { return m_state.numberFormat(); }
  DataSink& dataSink() override { return m_data; }
  std::filesystem::path dataFilePath() const { return m_data.path(); }
  // A run's records, or a logged start's header, were written since kalvo.dat
  // was last downloaded or cleared: closing the page would lose them.
  bool unsavedRecords() const { return m_data.unsaved; }
  void recordsSaved() { m_data.unsaved = false; }
  // The field of the current operation that did not convert (0: none).
  void fieldDidNotConvert(TextField t) const override { m_badField = t.n; }
  int badField() const { return m_badField; }
  void forgetBadField() { m_badField = 0; }

  // The page's language: its messages and questions (the table's Russian, or the
  // catalogue's English) and its numbers' form (the comma, where a typed point
  // reads too, or the point), the fields' numbers written anew.
  void setLanguage(Language language);
  Language language() const { return m_language; }
  void message(const Message& m) override;
  bool ask(const Message& m) override;
  // A message of the page's own (a set-up file refused, kalvo.dat in memory full).
  void say(std::string text);

  Surface& picture1() override { return m_run1; }
  Surface& picture2() override { return m_run2; }
  RunDrawing& runDrawing1() { return m_run1; }
  RunDrawing& runDrawing2() { return m_run2; }
  WebSurface& canvas1() { return m_canvas1; }
  WebSurface& canvas2() { return m_canvas2; }

  void openAbout() override { m_hooks.openAbout(); }
  void closeWindow() override { m_hooks.closeWindow(); }
  void runStarted() override { m_hooks.runStarted(); }
  void readoutsWritten() override { m_hooks.readoutsWritten(); }

  // The messages to show, oldest first, taken by the page.
  std::vector<std::string> takeMessages() { return std::exchange(m_messages, {}); }
  // The question the last operation stopped at.
  const std::string& question() const { return m_question; }

  // Fields and switches as they are, to run an operation again from here.
  const MemoryPanel& state() const { return m_state; }
  void restore(const MemoryPanel& s) { m_state = s; }
  MemoryPanel& state() { return m_state; }

  // An operation that may ask begins (with no answers) or runs again with
  // `answers`: what it drew and said before its last question is not repeated.
  void beginAsking();
  void askAgain(std::vector<bool> answers);
  const std::vector<bool>& answers() const { return m_answers; }

 private:
  // kalvo.dat in the page's memory, noting what nobody has downloaded yet.
  struct PageDataFile final : DataSink {
    explicit PageDataFile(std::filesystem::path file) : file(std::move(file)) {}
    DataAppendResult append(std::string_view lines, DataGroup group) override {
      DataAppendResult r = file.append(lines, group);
      if (r.outcome == DataAppend::Written && group != DataGroup::UnloggedStart) unsaved = true;
      return r;
    }
    const std::filesystem::path& path() const { return file.path(); }
    DataFileSink file;
    bool unsaved = false;
  };
  MemoryPanel m_state;
  PageDataFile m_data;
  Hooks m_hooks;
  WebSurface m_canvas1, m_canvas2;
  RunDrawing m_run1{m_canvas1}, m_run2{m_canvas2};
  std::vector<std::string> m_messages;
  mutable int m_badField = 0;
  // The operation that may ask: its answers, the questions it has asked in
  // this run of it, and what its earlier runs drew and said.
  std::vector<bool> m_answers;
  size_t m_asked = 0;
  std::string m_question;
  size_t m_said = 0, m_saidBefore = 0;
  size_t m_drawn1 = 0, m_drawn2 = 0;
  Language m_language = Language::Russian;
};

}  // namespace kalvo
