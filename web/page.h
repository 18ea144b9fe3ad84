#pragma once
// The page's program: the window's session (the model, the pace, the pause at
// the arrival, what stands over the pictures, the trace) over a panel of the
// page's own, with the set-up files and the run's data. The page's script only
// draws what this says and passes on the user's input.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model.h"
#include "session/lesson_view.h"
#include "session/session.h"
#include "web_panel.h"

namespace kalvo {

class Page {
 public:
  Page();

  // ---- controls ----
  // Every field's whole text and the text shown, in the order of kTextFields.
  struct FieldText {
    std::string whole, shown;
  };
  std::vector<FieldText> fieldTexts() const;
  // A field's edit is finished (Enter, Tab, leaving it). A scale or "Цвет5"
  // that a running experiment reads is taken only when it is a usable number.
  void editField(int n, const std::string& text);
  void setChecked(int n, bool on) { m_panel.setChecked(CheckBox{n}, on); }
  void select(int n) { m_panel.select(OptionButton{n}); }
  // '0'/'1' for Check1…, then for Option1….
  std::string switches() const;

  // ---- operations ----
  void click(int n);
  void newSetup();
  // The timer ticks of one animation frame.
  void frame();
  bool stepping() const { return m_panel.timerOn(); }
  // The light run waits at a question; the answer runs it on.
  bool asking() const { return m_asking; }
  std::string question() const { return m_panel.question(); }
  void answer(bool yes);

  // kalvo.dat lives in the page's memory: beyond this size a logged run stops.
  static constexpr std::uintmax_t kDataFileLimit = 256u << 20;
  void setDataFileLimit(std::uintmax_t bytes) { m_dataLimit = bytes; }

  void setPace(int index);
  int pace() const { return static_cast<int>(m_session.pace()); }
  void setPauseAtArrival(bool on) { m_session.setPauseAtArrival(on); }
  bool pauseAtArrival() const { return m_session.pauseAtArrival(); }

  // ---- what the page shows beside the fields ----
  std::vector<std::string> takeMessages() { return m_panel.takeMessages(); }
  // The field whose text the last operation could not convert (0: none).
  int badField() const { return m_badField; }
  // "about" or "close" when the last operation asked for them, once.
  std::string takeRequest() { return std::exchange(m_request, {}); }
  // The pictures' numbers, legends, bodies and notes (JSON).
  std::string notes() const;
  WebSurface& canvas(int picture) { return picture == 1 ? m_panel.canvas1() : m_panel.canvas2(); }

  // ---- energies and graphs: vector pictures as JSON, laid out by the session ----
  // The energy bars at the given size and type height; `only` 0 for every
  // trajectory taking part, else that one.
  // As SVG instead of JSON when `svg`.
  std::string energyBars(double width, double height, double px, int only, bool svg = false);
  // The graph of `first` (and `second` on the right-hand axis, -1 for none)
  // for the trajectories in the bit mask (bit i for trajectory i), over the
  // whole run or its last `window` seconds.
  std::string timeGraph(int first, int second, int trajectories, double window, double width, double height, double px,
                        bool svg = false) const;
  // The quantities a graph can show: [symbol, unit] in their order (JSON).
  static std::string graphQuantities();
  // Its numbers as CSV, with the byte order mark as every CSV of the programs.
  std::string graphCsv(int first, int second, int trajectories, double window) const;
  // The bars' values: [trajectory, symbol, J] for each.
  std::string energyValues() const;

  // ---- files ----
  // A set-up file's bytes under its name; false when refused (with a message).
  bool openSetup(const std::string& name, const std::string& bytes);
  std::string saveSetup();
  // The name of the set-up opened or saved last ("" for none).
  const std::string& setupName() const { return m_setupName; }
  void setupSaved(const std::string& name) { m_setupName = name; }
  // The set-up's title and task as its file keeps them, empty where it has none.
  std::string setupTitle() const { return m_title.value_or(std::string()); }
  std::string setupDescription() const { return m_description.value_or(std::string()); }
  // "Описание опыта…": an empty text is none. False, changing nothing, when
  // either holds a character a set-up file cannot keep.
  bool setDescription(const std::string& title, const std::string& task);
  // kalvo.dat as the runs wrote it, handed over in pieces so that the download
  // needs no copy of the whole file beside the file itself: its size (0 for
  // none, and then noDataFile says so); then the piece from `offset` on (at
  // most kDataChunk bytes, empty at the end), valid until the next call; then,
  // once the download holds it all, dataFileSaved.
  static constexpr size_t kDataChunk = 4u << 20;
  std::uintmax_t dataFileSize() const;
  void noDataFile();
  std::string_view dataFileChunk(std::uintmax_t offset);
  // The download has it: nothing is unsaved, and a file that stopped a run
  // at its limit is freed, so that the next run logs again.
  void dataFileSaved();
  // "Очистить kalvo.dat": the file is emptied and its memory freed.
  void clearDataFile();
  bool unsavedRecords() const { return m_panel.unsavedRecords(); }
  // The current run as CSV; empty, with a message, before any run.
  std::string traceCsv();
  // ---- the page's language ----
  // "ru" or "en": the messages, the notes over the pictures, the texts below
  // and the numbers' form; false (and the language as it was) while the light
  // run waits at its question.
  bool setLanguage(const std::string& code);
  // What each picture shows, in a sentence (session/picture_summary.h): [view, oscillogram] (JSON).
  std::string pictureTexts() const;
  // A text of the core in the page's language (the catalogue's English).
  std::string coreText(const std::string& russian) const;
  PictureTexts pictureWords(double px) const;

  // Every control: numbered name, readable name, label, meaning (JSON).
  std::string controls() const;
  // The read-outs' labels after the light run: field, label, tooltip (JSON).
  std::string lightLabels() const;
  // What the script must know of the program (JSON): the drawing calls' kinds
  // and stride, how many calls a picture keeps, the counts of the controls,
  // the paces, the largest set-up file, the guide variants' pairs.
  static std::string constants();
  // The page's own texts by name (JSON).
  std::string texts() const;
  // The rules of where things stand (session/layout_rules.h), for the script:
  // the legend's [left, top]; the oscillogram's picture box and each label's
  // [left, top] by name, from the labels' sizes {name: [w, h]}; a number as a
  // field too narrow for it shows it.
  static std::string legendPlace(double w, double h, double zoom, double width, double height,
                                 const std::string& keepFree);
  static std::string oscillogramPlace(int w, int h, const std::string& labelSizes);
  static std::string shortenedNumber(const std::string& text, const std::function<bool(std::string_view)>& fits);
  // A number as the read-outs show it (at most twelve significant digits).
  std::string readableNumber(double v) const;

  // ---- the lesson view (lesson_page.cpp) ----
  // The scene at w × h CSS pixels (session/lesson_view.h, as JSON), in the
  // page's language ("en" or "ru").
  std::string lessonScene(double w, double h, double textZoom, const std::string& language);
  void lessonZoom(double factor, double x, double y) { m_lesson.zoomAt(factor, x, y); }
  void lessonPan(double dx, double dy) { m_lesson.panBy(dx, dy); }
  // Two fingers moved from (ax0, ay0), (bx0, by0) to (ax1, ay1), (bx1, by1).
  void lessonPinch(double ax0, double ay0, double bx0, double by0, double ax1, double ay1, double bx1, double by1) {
    m_lesson.pinch({ax0, ay0}, {bx0, by0}, {ax1, ay1}, {bx1, by1});
  }
  void lessonFit() { m_lesson.fit(); }
  void lessonPointer(double x, double y) { m_lesson.setPointer(x, y); }
  // 0 none, 1 the start point, 2 the end point under (x, y).
  int lessonHandle(double x, double y) const;
  // A point dragged to the pixel (x, y): a race from there, or back.
  void lessonDrop(int handle, double x, double y);
  // The replay at a part 0…1 of the kept race; below 0 the present.
  void lessonReplay(double part);
  bool lessonReplayable() const { return !m_panel.timerOn() && m_lesson.keptSamples() > 1; }
  void setRealTimeRate(double rate) { m_session.setRealTimeRate(rate); }

  Model& model() { return m_session.model(); }
  WebPanel& panel() { return m_panel; }

 private:
  template <class Operation>
  void runOperation(Operation&& op);
  void onTick();
  void lightRun();

  Session m_session;
  WebPanel m_panel;
  LessonView m_lesson;
  int m_badField = 0;
  std::string m_request;
  double m_lastFrame = -1;  // seconds
  std::uintmax_t m_dataLimit = kDataFileLimit;
  bool m_dataFull = false;  // a run stopped at the limit, until the file is freed
  void keepDataFileBounded();
  std::vector<char> m_chunk;
  // The light run waiting at its question: the state it began in.
  bool m_asking = false;
  Model m_askModel;
  MemoryPanel m_askState;
  std::string m_setupName;
  std::optional<std::string> m_title, m_description;
};

}  // namespace kalvo
