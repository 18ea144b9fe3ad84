// The page's program as its script sees it (embind): one Page, the fields as
// strings, the pictures' calls as a view into the program's memory.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "page.h"
#include "study_point.h"

namespace kalvo {

namespace {

Page& page() {
  static Page p;
  return p;
}

// Each field as whole text, unit separator, shown text; record separator between.
std::string fieldTexts() {
  std::string out;
  for (const auto& f : page().fieldTexts()) {
    if (!out.empty()) out += '\x1e';
    out += f.whole;
    out += '\x1f';
    out += f.shown;
  }
  return out;
}

std::string takeMessages() {
  std::string out;
  for (const auto& m : page().takeMessages()) {
    if (!out.empty()) out += '\x1e';
    out += m;
  }
  return out;
}

// The calls made since the last take, valid until the next call into the program.
emscripten::val drawing(int picture) {
  const auto& calls = page().canvas(picture).calls();
  return emscripten::val(emscripten::typed_memory_view(calls.size(), calls.data()));
}

void drawn(int picture) { page().canvas(picture).forgetCalls(); }

// Bytes, not text: kalvo.dat and the CSV are handed over as they are.
emscripten::val bytes(const std::string& s) {
  emscripten::val copy = emscripten::val::global("Uint8Array").new_(s.size());
  copy.call<void>("set",
                  emscripten::val(emscripten::typed_memory_view(s.size(), reinterpret_cast<const uint8_t*>(s.data()))));
  return copy;
}

}  // namespace

EMSCRIPTEN_BINDINGS(kalvo_page) {
  using namespace emscripten;
  function("fieldTexts", &fieldTexts);
  function(
      "editField", +[](int n, std::string text) { page().editField(n, text); });
  function(
      "setChecked", +[](int n, bool on) { page().setChecked(n, on); });
  function(
      "select", +[](int n) { page().select(n); });
  function(
      "switches", +[] { return page().switches(); });
  function(
      "click", +[](int n) { page().click(n); });
  function(
      "newSetup", +[] { page().newSetup(); });
  function(
      "frame", +[] { page().frame(); });
  function(
      "stepping", +[] { return page().stepping(); });
  function(
      "asking", +[] { return page().asking(); });
  function(
      "question", +[] { return page().question(); });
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
  function("takeMessages", &takeMessages);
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
      "dataFile", +[] { return bytes(page().dataFile()); });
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
      "lessonFit", +[] { page().lessonFit(); });
  function(
      "lessonPointer", +[](double x, double y) { page().lessonPointer(x, y); });
  function(
      "lessonHandle", +[](double x, double y) { return page().lessonHandle(x, y); });
  function(
      "lessonDrop", +[](int h, double x, double y) { page().lessonDrop(h, x, y); });
  function(
      "lessonReplay", +[](double part) { page().lessonReplay(part); });
  function(
      "lessonReplayable", +[] { return page().lessonReplayable(); });
  function(
      "setRealTimeRate", +[](double rate) { page().setRealTimeRate(rate); });
  function("controls", &Page::controls);
  function("lightLabels", &Page::lightLabels);
  function("constants", &Page::constants);
  function("texts", &Page::texts);
  function("legendPlace", &Page::legendPlace);
  function("oscillogramPlace", &Page::oscillogramPlace);
  function("shortenedNumbers", &Page::shortenedNumbers);
  function("readableNumber", &Page::readableNumber);
  function(
      "setDataFileLimit", +[](double bytes) { page().setDataFileLimit(static_cast<std::uintmax_t>(bytes)); });
  function("studyPoint", &RunStudyPoint);
  function("studyFields", &StudyFields);
  function("studyAxis", &StudyAxis);
}

}  // namespace kalvo
