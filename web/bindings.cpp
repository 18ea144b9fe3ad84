// The page's program as its script sees it (embind): one Page, the fields and
// messages as arrays of strings, the pictures' calls and kalvo.dat as views into
// the program's memory.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "io/english_texts.h"
#include "page.h"
#include "session/chart_axes.h"
#include "study_point.h"

namespace kalvo {

namespace {

// Forwards the script's calls to a single Page, which page() hands to the helpers and to the small
// lambdas in the binding block. The script changes state through calls such as editField, click
// and frame, then reads the outcome back through calls such as fieldTexts, notes and drawing.
// Structured results travel as JSON text or arrays, and bulk data as typed arrays. Two sequences
// matter: drawing before drawn, and the dataFileChunk calls before dataFileSaved, since the second
// step gives up what the first one showed.
Page& page() {
  // Built on the first call, not when the bindings are registered; the constructor creates the
  // data folder and loads the window's state.
  static Page p;
  return p;
}

// Texts go to the script as arrays of strings, never joined by a separator a
// text could hold itself.
emscripten::val strings(const std::vector<std::string>& texts) {
  emscripten::val out = emscripten::val::array();
  for (const auto& t : texts) out.call<void>("push", t);
  return out;
}

// Each field as [whole text, text shown], in the order of kTextFields.
emscripten::val fieldTexts() {
  emscripten::val out = emscripten::val::array();
  // The position in the outer array is the place in kTextFields, whereas editField takes the
  // field's own number.
  for (const auto& f : page().fieldTexts()) out.call<void>("push", strings({f.whole, f.shown}));
  return out;
}

// The calls made since the last take, valid until the next call into the program.
emscripten::val drawing(int picture) {
  const auto& calls = page().canvas(picture).calls();
  // No copy is made: the script sees the vector's own storage, so a call that adds to it or grows
  // the memory can leave the view stale.
  return emscripten::val(emscripten::typed_memory_view(calls.size(), calls.data()));
}

// Separate from drawing() because that view must be read before its calls are dropped.
void drawn(int picture) { page().canvas(picture).forgetCalls(); }

// A piece of kalvo.dat as a view into the program's memory, valid until the
// next call into the program: the script copies it into a Blob at once.
emscripten::val dataFileChunk(double offset) {
  // The offset comes as a double, the script's number type, exact for whole numbers up to 2^53; it
  // must not be negative. An offset at the end of the file gives an empty piece.
  const std::string_view piece = page().dataFileChunk(static_cast<std::uintmax_t>(offset));
  // The cast makes the script's view a Uint8Array; plain char would give signed bytes.
  return emscripten::val(emscripten::typed_memory_view(piece.size(), reinterpret_cast<const uint8_t*>(piece.data())));
}

// A number as its field shows it, `fits` (a script function) measuring each
// form tried.
std::string shortenedNumberToFit(const std::string& text, emscripten::val fits) {
  return Page::shortenedNumber(text, [&](std::string_view form) { return fits(std::string(form)).as<bool>(); });
}

// Bytes, not text: the CSV is handed over as it is.
emscripten::val bytes(const std::string& s) {
  // The array lives in the script's memory, so it outlasts `s`, which is a temporary in traceCsv
  // and graphCsv.
  emscripten::val copy = emscripten::val::global("Uint8Array").new_(s.size());
  copy.call<void>("set",
                  emscripten::val(emscripten::typed_memory_view(s.size(), reinterpret_cast<const uint8_t*>(s.data()))));
  return copy;
}

}  // namespace

// Runs at module start and only registers names. The unary + turns each lambda without captures
// into a function pointer, from which embind reads the argument types.
EMSCRIPTEN_BINDINGS(kalvo_page) {
  using namespace emscripten;
  function("fieldTexts", &fieldTexts);
  function(
      "editField", +[](int n, std::string text) { page().editField(n, text); });
  function(
      "setChecked", +[](int n, bool on) { page().setChecked(n, on); });
  function(
      "select", +[](int n) { page().select(n); });
  // One '0' or '1' per switch, check boxes first: check box 3 is at index 2, and option button 1
  // at index kCheckBoxCount.
  function(
      "switches", +[] { return page().switches(); });
  function(
      "click", +[](int n) { page().click(n); });
  function(
      "newSetup", +[] { page().newSetup(); });
  // The first call counts no elapsed time and makes at most one tick; a long gap is capped at 25.
  function(
      "frame", +[] { page().frame(); });
  function(
      "stepping", +[] { return page().stepping(); });
  function(
      "asking", +[] { return page().asking(); });
  function(
      "question", +[] { return page().question(); });
  // Restores the state saved at the click and runs again with all answers so far, so a run with
  // three questions is computed four times.
  function(
      "answer", +[](bool yes) { page().answer(yes); });
  function(
      "setPace", +[](int index) { page().setPace(index); });
  function(
      "pace", +[] { return page().pace(); });
  function(
      "setPauseAtArrival", +[](bool on) { page().setPauseAtArrival(on); });
  function(
      "pauseAtArrival", +[] { return page().pauseAtArrival(); });
  function(
      "takeMessages", +[] { return strings(page().takeMessages()); });
  function(
      "badField", +[] { return page().badField(); });
  function(
      "takeRequest", +[] { return page().takeRequest(); });
  function(
      "notes", +[] { return page().notes(); });
  function("drawing", &drawing);
  function("drawn", &drawn);
  function(
      "openSetup", +[](std::string name, std::string text) { return page().openSetup(name, text); });
  function(
      "saveSetup", +[] { return page().saveSetup(); });
  function(
      "setupName", +[] { return page().setupName(); });
  function(
      "setupSaved", +[](std::string name) { page().setupSaved(name); });
  function(
      "setupTitle", +[] { return page().setupTitle(); });
  function(
      "setupDescription", +[] { return page().setupDescription(); });
  // Both texts are checked before either is stored, so a refusal changes neither; an empty text
  // clears its entry.
  function(
      "setDescription", +[](std::string title, std::string task) { return page().setDescription(title, task); });
  function(
      "dataFileSize", +[] { return static_cast<double>(page().dataFileSize()); });
  function(
      "noDataFile", +[] { page().noDataFile(); });
  function("dataFileChunk", &dataFileChunk);
  // To be called once the last piece is copied: it frees the buffer behind the views and, if the
  // size limit had stopped the run, deletes the file.
  function(
      "dataFileSaved", +[] { page().dataFileSaved(); });
  function(
      "clearDataFile", +[] { page().clearDataFile(); });
  function(
      "unsavedRecords", +[] { return page().unsavedRecords(); });
  function(
      "traceCsv", +[] { return bytes(page().traceCsv()); });
  function(
      "lessonScene",
      +[](double w, double h, double zoom, std::string language) { return page().lessonScene(w, h, zoom, language); });
  function(
      "lessonZoom", +[](double f, double x, double y) { page().lessonZoom(f, x, y); });
  function(
      "lessonPan", +[](double dx, double dy) { page().lessonPan(dx, dy); });
  function(
      "lessonPinch", +[](double ax0, double ay0, double bx0, double by0, double ax1, double ay1, double bx1,
                         double by1) { page().lessonPinch(ax0, ay0, bx0, by0, ax1, ay1, bx1, by1); });
  function(
      "lessonFit", +[] { page().lessonFit(); });
  function(
      "lessonPointer", +[](double x, double y) { page().lessonPointer(x, y); });
  function(
      "lessonHandle", +[](double x, double y) { return page().lessonHandle(x, y); });
  // Takes the handle number from lessonHandle, converts the point to the model's coordinates and
  // clicks Start.
  function(
      "lessonDrop", +[](int h, double x, double y) { page().lessonDrop(h, x, y); });
  // `part` is a share of the recorded time: with a record from 2 to 6, 0.25 shows 3. A negative
  // part, or a running timer, ends the replay.
  function(
      "lessonReplay", +[](double part) { page().lessonReplay(part); });
  function(
      "lessonReplayable", +[] { return page().lessonReplayable(); });
  function(
      "setRealTimeRate", +[](double rate) { page().setRealTimeRate(rate); });
  function(
      "controls", +[] { return page().controls(); });
  function(
      "lightLabels", +[] { return page().lightLabels(); });
  function("constants", &Page::constants);
  function(
      "texts", +[] { return page().texts(); });
  function(
      "setLanguage", +[](std::string code) { return page().setLanguage(code); });
  function(
      "pictureTexts", +[] { return page().pictureTexts(); });
  function(
      "coreText", +[](std::string russian) { return page().coreText(russian); });
  // Only maps a tag to one of the codes setLanguage takes; the page's language stays as it is.
  function(
      "languageOf",
      +[](std::string tag) { return std::string(languageOfTag(tag) == Language::English ? "en" : "ru"); });
  function("legendPlace", &Page::legendPlace);
  function("oscillogramPlace", &Page::oscillogramPlace);
  function("shortenedNumber", &shortenedNumberToFit);
  function(
      "readableNumber", +[](double v) { return page().readableNumber(v); });
  // Checked after a frame's steps, so the file can pass the limit by what one frame writes.
  function(
      "setDataFileLimit", +[](double bytes) { page().setDataFileLimit(static_cast<std::uintmax_t>(bytes)); });
  function(
      "energyBars",
      +[](double w, double h, double px, int only, bool svg) { return page().energyBars(w, h, px, only, svg); });
  function(
      "timeGraph", +[](int first, int second, int trajectories, double window, double w, double h, double px,
                       bool svg) { return page().timeGraph(first, second, trajectories, window, w, h, px, svg); });
  function("graphQuantities", &Page::graphQuantities);
  function("chartTypeSize", &ChartTypeSize);
  function(
      "graphCsv", +[](int first, int second, int trajectories, double window) {
        return bytes(page().graphCsv(first, second, trajectories, window));
      });
  function(
      "energyValues", +[] { return page().energyValues(); });
  function("studyPoint", &RunStudyPoint);
  function("studyFields", &StudyFields);
  function("studyAxis", &StudyAxis);
  function("studyStepLimit", &StudyStepLimit);
  function("studyTicks", &StudyTicks);
}

}  // namespace kalvo
