#include "page.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/control_names.h"
#include "core/fault.h"
#include "core/integration/picture_notes.h"
#include "core/integration/plots.h"
#include "core/integration/race_end.h"
#include "core/messages.h"
#include "core/number_display.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "core/taking_part.h"
#include "io/csv.h"
#include "io/setup_file.h"
#include "io/setup_panel.h"
#include "ui/readable_fields.h"
#include "ui/scale_redraw.h"

namespace kalvo {

namespace {

constexpr NumberFormat kRussian{','};
const std::filesystem::path kDataFolder = "/kalvo";
const std::filesystem::path kSetupPath = "/tmp/opened.kalvo";
constexpr int kLightButton = 11;
constexpr std::string_view kArrivalNote = "Все тела пришли";
constexpr std::string_view kUnexpected = "Непредвиденная ошибка программы: ";

// The scales and "Цвет5", which a run reads at every step.
constexpr int kColourField = 50;
bool isLiveField(int n) { return n == 29 || n == 3 || n == 51 || n == kColourField; }

double nowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

nlohmann::json axisJson(const std::vector<AxisNumber>& numbers) {
  auto j = nlohmann::json::array();
  for (const auto& n : numbers) j.push_back({n.at, n.text});
  return j;
}

nlohmann::json legendJson(const std::vector<LegendEntry>& entries) {
  auto j = nlohmann::json::array();
  for (const auto& e : entries) j.push_back({e.name, e.colour, e.second});
  return j;
}

}  // namespace

Page::Page()
    : m_panel(kRussian, kDataFolder,
              {[this] {
                 m_trace.startRun(TraceLayout::fromPanel(m_panel));
                 m_panel.runDrawing1().beginRun();
                 m_panel.runDrawing2().beginRun();
                 m_shown.race = true;
                 m_arrivalPaused = false;
               },
               [this] { m_trace.record(m_model); }, [this] { m_request = "about"; }, [this] { m_request = "close"; }}),
      m_askState(kRussian) {
  std::filesystem::create_directories(kDataFolder);
  m_tempo.setPace(Tempo::Pace::RealTime);
  LoadWindow(m_model, m_panel);
}

// One operation at a time, as in the window: one that escapes with an error
// leaves the page alive and says so.
template <class Operation>
void Page::runOperation(Operation&& op) {
  if (m_busy || m_asking) return;
  m_busy = true;
  m_panel.forgetBadField();
  try {
    op();
  } catch (const std::exception& e) {
    m_panel.setTimer(false);
    m_panel.message(std::string(kUnexpected) + e.what());
  }
  m_busy = false;
  m_badField = m_panel.badField();
}

std::vector<Page::FieldText> Page::fieldTexts() const {
  std::vector<FieldText> out;
  out.reserve(kTextFields.size());
  for (int n : kTextFields) {
    std::string whole = m_panel.text(TextField{n});
    std::string shown;
    switch (fieldShown(n)) {
      case FieldShown::AsWritten:
        shown = whole;
        break;
      case FieldShown::Rounded:
        shown = shownNumber(whole, kRussian);
        break;
      case FieldShown::TravelTime:
        shown = shownTravelTime(whole, kRussian);
        break;
    }
    out.push_back({std::move(whole), std::move(shown)});
  }
  return out;
}

std::string Page::switches() const {
  std::string s;
  for (int n = 1; n <= kCheckBoxCount; ++n) s += m_panel.checked(CheckBox{n}) ? '1' : '0';
  for (int n = 1; n <= kOptionButtonCount; ++n) s += m_panel.selected(OptionButton{n}) ? '1' : '0';
  return s;
}

// While a run goes on, a scale that is no number or 0 (the run divides by it)
// is refused and the field keeps its last good text; a new scale draws its
// picture again as the new scale would have drawn the run.
void Page::editField(int n, const std::string& text) {
  if (!isLiveField(n) || !m_panel.timerOn()) {
    m_panel.setText(TextField{n}, text);
    return;
  }
  runOperation([&] {
    const auto after = parseNumber(text, kRussian);
    if (!after || (n != kColourField && !std::isfinite(1 / *after))) {
      m_panel.message(kBadInput);
      m_panel.fieldDidNotConvert(TextField{n});
      return;
    }
    const auto before = parseNumber(m_panel.text(TextField{n}), kRussian);
    m_panel.setText(TextField{n}, text);
    if (before && *before != *after)
      RedrawForNewScale(m_model, m_panel, m_panel.runDrawing1(), m_panel.runDrawing2(), n, *before, *after);
  });
}

// A click may start, stop or restart stepping or reset T: the pace times anew.
void Page::click(int n) {
  if (n == kLightButton)
    runOperation([&] {
      m_askModel = m_model;
      m_askState = m_panel.state();
      m_panel.beginAsking();
      lightRun();
    });
  else
    runOperation([&] { ClickButton(m_model, m_panel, Button{n}); });
  m_tempo.pause();
  afterOperation(n);
}

// The light run from the state it began in, with the answers given so far; it
// stops at the next question it has no answer for.
void Page::lightRun() {
  m_asking = false;
  try {
    ClickButton(m_model, m_panel, Button{kLightButton});
  } catch (const Unanswered&) {
    m_asking = true;
  }
}

void Page::answer(bool yes) {
  if (!m_asking) return;
  std::vector<bool> answers = m_panel.answers();
  answers.push_back(yes);
  m_model = m_askModel;
  m_panel.restore(m_askState);
  m_panel.askAgain(std::move(answers));
  m_asking = false;
  runOperation([&] { lightRun(); });
  afterOperation(kLightButton);
}

// What a click changes over the pictures, as in the window.
void Page::afterOperation(int button) {
  m_shown.afterClick(button);
  if (button == 1 || button == 7 || button == kLightButton) m_lightLabels = button == kLightButton;
  if (m_panel.timerOn() || button == 1 || button == 5) m_arrivalNote = false;
}

bool Page::arrivalPauseDue() const {
  return m_pauseAtArrival && !m_arrivalPaused && EveryRacerArrived(m_model, m_panel);
}

// Steps follow the pace until the pause at the arrival, once a run.
void Page::onTick() {
  runOperation([&] {
    m_tempo.tick([&] { TimerTick(m_model, m_panel); }, [&] { return m_panel.timerOn() && !arrivalPauseDue(); },
                 [&] { return m_model.T.v; }, m_model.Dt.v);
  });
  if (m_panel.timerOn() && arrivalPauseDue()) {
    m_panel.setTimer(false);
    m_arrivalPaused = true;
    m_arrivalNote = true;
  }
  if (!m_panel.timerOn()) m_tempo.pause();
}

// The window's timer ticks every millisecond; a frame stands for the ticks
// since the one before. At "1 шаг / мс" a tick makes up to kMaxCatchUp steps,
// so a frame needs that many fewer; the other paces make their steps by the
// clock in one tick.
void Page::frame() {
  const double now = nowSeconds();
  const double since = m_lastFrame < 0 ? 0 : now - m_lastFrame;
  m_lastFrame = now;
  if (m_asking || !m_panel.timerOn()) return;
  int ticks = 1;
  if (m_tempo.pace() == Tempo::Pace::StepPerTick)
    ticks = std::clamp(static_cast<int>(std::ceil(since * 1000 / Tempo::kMaxCatchUp)), 1, 25);
  for (int k = 0; k < ticks && m_panel.timerOn(); ++k) onTick();
  keepDataFileBounded();
}

// On a disk kalvo.dat may grow for hours; in the page's memory a long run at
// "максимум" with "File" on would fill it until the browser closes the page,
// and the data with it. The run stops instead, with the file whole.
void Page::keepDataFileBounded() {
  if (!m_panel.timerOn() || !m_panel.checked(kDataFile)) return;
  std::error_code error;
  const auto size = std::filesystem::file_size(m_panel.dataFilePath(), error);
  if (error || size <= m_dataLimit) return;
  StopWithMessage(m_panel, "Файл kalvo.dat в памяти страницы достиг " + std::to_string(m_dataLimit >> 20) +
                               " МБ: прогон остановлен. Скачайте файл («kalvo.dat…») и начните новый опыт.");
}

void Page::setPace(int index) {
  if (index < 0 || index > static_cast<int>(Tempo::Pace::Maximum)) return;
  m_tempo.setPace(static_cast<Tempo::Pace>(index));
}

void Page::newSetup() {
  if (m_busy || m_asking) return;
  m_panel.setTimer(false);
  WriteDefaultTexts(m_panel);
  SelectDefaultSwitches(m_panel);
  m_title.reset();
  m_description.reset();
  m_setupName.clear();
}

std::string Page::notes() const {
  nlohmann::json j;
  nlohmann::json view = {{"numbers", nlohmann::json::array()},
                         {"legend", nlohmann::json::array()},
                         {"unitX", ""},
                         {"unitY", ""},
                         {"note", ""},
                         {"keepFree", nlohmann::json::array()}};
  if (m_shown.light) {
    view["numbers"] = axisJson(LightAxisNumbers(kRussian));
    view["unitX"] = "X, м";
    view["unitY"] = "Y, м";
  } else if (m_shown.view) {
    const double toCm = m_model.MxInv.v;
    view["keepFree"] = {{m_model.Xn.v * toCm, m_model.Yn.v * toCm}, {m_model.Xk.v * toCm, m_model.Yk.v * toCm}};
    view["numbers"] = axisJson(ViewAxisNumbers(m_model, kRussian));
    view["unitX"] = "X, м";
    view["unitY"] = "Y, м";
    view["legend"] = legendJson(ViewLegend(m_panel));
    if (m_arrivalNote) view["note"] = kArrivalNote;
  }
  nlohmann::json osc = {{"time", nlohmann::json::array()},
                        {"value", nlohmann::json::array()},
                        {"unitT", ""},
                        {"unitV", ""},
                        {"legend", nlohmann::json::array()}};
  if (m_shown.view || m_shown.light) {
    osc["time"] = axisJson(OscTimeNumbers(m_model, kRussian));
    osc["value"] = axisJson(OscValueNumbers(m_model, kRussian));
    osc["unitT"] = "T, с";
    osc["unitV"] = OscValueUnit(m_panel);
    if (m_shown.race) osc["legend"] = legendJson(OscLegend(m_model, m_panel));
  }
  // Each body taking part, a dot in its trajectory's colour, in centimetres.
  auto bodies = nlohmann::json::array();
  if (m_shown.race) {
    const double toCm = m_model.MxInv.v;
    for (int i = 1; i <= 5; ++i) {
      if (!TakesPart(m_model, m_panel, i)) continue;
      Rgb colour;
      try {
        colour = ViewColour(m_panel, i);
      } catch (const Fault&) {
        colour = OscillogramColour(i);  // "Цвет5" is the plot's to report
      }
      bodies.push_back({X(m_model.Sv, i).v * toCm, Y(m_model.Sv, i).v * toCm, colour});
    }
  }
  j["view"] = view;
  j["osc"] = osc;
  j["bodies"] = bodies;
  j["light"] = m_shown.light;
  j["lightLabels"] = m_lightLabels;
  return j.dump();
}

// ---- files ----

bool Page::openSetup(const std::string& name, const std::string& bytes) {
  if (m_busy || m_asking) return false;
  {
    std::ofstream out(kSetupPath, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  auto read = readSetupFile(kSetupPath);
  std::filesystem::remove(kSetupPath);
  auto refuse = [&](const SetupError& e) {
    m_panel.message(describe(e, name, Language::Russian));
    return false;
  };
  if (auto* e = std::get_if<SetupError>(&read)) return refuse(*e);
  const auto& s = std::get<SetupFile>(read);
  if (auto e = applySetup(s, m_panel)) return refuse(*e);
  if (s.tempo)
    for (size_t k = 0; k < std::size(kTempoItems); ++k)
      if (kTempoItems[k] == *s.tempo) setPace(static_cast<int>(k));
  m_title = s.title;
  m_description = s.description;
  m_setupName = name;
  return true;
}

std::string Page::saveSetup() {
  SetupFile s = captureSetup(m_panel);
  s.tempo = std::string(kTempoItems[pace()]);
  s.title = m_title;
  s.description = m_description;
  return serializeSetup(s);
}

std::string Page::dataFile() {
  std::ifstream in(m_panel.dataFilePath(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) m_panel.message("Файла kalvo.dat ещё нет: его начинает первый запуск «Начать эксперимент».");
  return bytes;
}

std::string Page::traceCsv() {
  if (m_trace.empty()) {
    m_panel.message("Данных ещё нет: начните эксперимент, и каждый шаг вывода запишется строкой.");
    return {};
  }
  std::ostringstream out;
  out << kUtf8Bom;
  m_trace.write(out, csvFormatFor(kRussian));
  if (m_trace.dropped() > 0)
    m_panel.message("Сохранены первые " + std::to_string(m_trace.rows()) + " шагов вывода прогона (до T = " +
                    formatNumber(m_trace.lastTime(), kRussian) + " с): окно хранит не больше.");
  return out.str();
}

std::string Page::controls() {
  auto j = nlohmann::json::array();
  for (const auto& c : controlTable()) j.push_back({numberedName(c.ref), c.name, c.label, c.meaning});
  return j.dump();
}

}  // namespace kalvo
