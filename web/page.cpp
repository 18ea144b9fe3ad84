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
#include "core/message_table.h"
#include "core/number_display.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "core/taking_part.h"
#include "io/csv.h"
#include "io/english_texts.h"
#include "io/setup_file.h"
#include "io/setup_panel.h"
#include "session/front_texts.h"
#include "study/sweep.h"
#include "session/chart_axes.h"
#include "session/layout_rules.h"
#include "session/light_labels.h"
#include "session/live_fields.h"
#include "session/picture_summary.h"
#include "session/readable_fields.h"

namespace kalvo {

namespace {

constexpr NumberFormat kRussian{',', true};  // "8.5" typed reads as 8,5
const std::filesystem::path kDataFolder = "/kalvo";
const std::filesystem::path kSetupPath = "/tmp/opened.kalvo";
constexpr std::string_view kUnexpected = "Непредвиденная ошибка программы: ";

// The scales and "Цвет5", which a run reads at every step.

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
              {[this] { m_session.runStarted(); }, [this] { m_session.readoutsWritten(); },
               [this] { m_request = "about"; }, [this] { m_request = "close"; }}),
      m_askState(kRussian) {
  std::filesystem::create_directories(kDataFolder);
  m_session.attach(m_panel, m_panel.runDrawing1(), m_panel.runDrawing2());
  // One that escapes with an error leaves the page alive and says so.
  m_session.onUnexpected = [this](const std::exception& e) { m_panel.say(std::string(kUnexpected) + e.what()); };
  m_session.setPace(Tempo::Pace::RealTime);
  LoadWindow(model(), m_panel);
}

// One operation at a time, as in the window; none while the light run waits
// at its question.
template <class Operation>
void Page::runOperation(Operation&& op) {
  if (m_session.busy() || m_asking) return;
  m_panel.forgetBadField();
  m_session.operate(op);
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
        shown = shownNumber(whole, m_panel.numberFormat());
        break;
      case FieldShown::TravelTime:
        shown = shownTravelTime(whole, m_panel.numberFormat());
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
  if (!isLiveField(TextField{n}) || !m_panel.timerOn()) {
    m_panel.setText(TextField{n}, text);
    return;
  }
  runOperation([&] {
    const auto after = liveValue(TextField{n}, text, m_panel.numberFormat());
    if (!after) {
      m_panel.message(MessageId::BadInput);
      m_panel.fieldDidNotConvert(TextField{n});
      return;
    }
    const auto before = parseNumber(m_panel.text(TextField{n}), m_panel.numberFormat());
    m_panel.setText(TextField{n}, text);
    if (before && *before != *after) m_session.rescale(TextField{n}, *before, *after);
  });
}

// A click may start, stop or restart stepping or reset T: the pace times anew.
void Page::click(int n) {
  const Command c{n};
  if (c == Command::Light)
    runOperation([&] {
      m_askModel = model();
      m_askState = m_panel.state();
      m_panel.beginAsking();
      lightRun();
    });
  else
    runOperation([&] { ClickButton(model(), m_panel, c); });
  m_session.afterClick(c);
  m_lesson.afterClick(c, model(), m_panel);
}

// The light run from the state it began in, with the answers given so far; it
// stops at the next question it has no answer for.
void Page::lightRun() {
  m_asking = false;
  try {
    ClickButton(model(), m_panel, Command::Light);
  } catch (const Unanswered&) {
    m_asking = true;
  }
}

void Page::answer(bool yes) {
  if (!m_asking) return;
  std::vector<bool> answers = m_panel.answers();
  answers.push_back(yes);
  model() = m_askModel;
  m_panel.restore(m_askState);
  m_panel.askAgain(std::move(answers));
  m_asking = false;
  runOperation([&] { lightRun(); });
  m_session.afterClick(Command::Light);
  m_lesson.afterClick(Command::Light, model(), m_panel);
}

// Steps follow the pace until the pause at the arrival, once a run.
void Page::onTick() {
  runOperation([&] { m_session.stepAtPace(); });
  m_session.afterTick();
  m_lesson.record(model(), m_panel);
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
  if (m_session.pace() == Tempo::Pace::StepPerTick)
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
  m_panel.setTimer(false);
  m_dataFull = true;
  m_panel.say(filledIn(coreText(front::kDataFileFull), {std::to_string(m_dataLimit >> 20)}));
}

void Page::setPace(int index) {
  if (index < 0 || index > static_cast<int>(Tempo::Pace::Maximum)) return;
  m_session.setPace(static_cast<Tempo::Pace>(index));
}

void Page::newSetup() {
  if (m_session.busy() || m_asking) return;
  m_panel.setTimer(false);
  WriteDefaultTexts(m_panel);
  SelectDefaultSwitches(m_panel);
  m_title.reset();
  m_description.reset();
  m_setupName.clear();
}

// What the session says stands over the pictures, for the script to draw.
std::string Page::notes() const {
  const Session::Overlay view = m_session.viewOverlay(), osc = m_session.oscillogramOverlay();
  auto keepFree = nlohmann::json::array();
  for (const auto& [x, y] : view.keepFree) keepFree.push_back({x, y});
  auto bodies = nlohmann::json::array();
  for (const Session::Body& b : m_session.bodies()) bodies.push_back({b.x, b.y, b.colour});
  nlohmann::json j;
  auto legend = [this](std::vector<LegendEntry> entries) {
    for (LegendEntry& e : entries) e.name = coreText(e.name);
    return legendJson(entries);
  };
  j["view"] = {{"numbers", axisJson(view.across)},
               {"legend", legend(view.legend)},
               {"unitX", coreText(view.unitAcross)},
               {"unitY", coreText(view.unitUp)},
               {"note", view.arrivalNote ? coreText(std::string(Session::kArrivalNote)) : std::string()},
               {"keepFree", keepFree}};
  j["osc"] = {{"time", axisJson(osc.across)},
              {"value", axisJson(osc.up)},
              {"unitT", coreText(osc.unitAcross)},
              {"unitV", coreText(osc.unitUp)},
              {"legend", legend(osc.legend)}};
  j["bodies"] = bodies;
  j["light"] = m_session.shown().light;
  j["lightLabels"] = m_session.lightLabels();
  return j.dump();
}

// ---- files ----

bool Page::openSetup(const std::string& name, const std::string& bytes) {
  if (m_session.busy() || m_asking) return false;
  {
    std::ofstream out(kSetupPath, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  auto read = readSetupFile(kSetupPath);
  std::filesystem::remove(kSetupPath);
  auto refuse = [&](const SetupError& e) {
    m_panel.say(describe(e, name, m_panel.language()));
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

bool Page::setDescription(const std::string& title, const std::string& task) {
  if (!isSetupText(title, false) || !isSetupText(task, true)) return false;
  auto text = [](const std::string& t) { return t.empty() ? std::nullopt : std::optional<std::string>(t); };
  m_title = text(title);
  m_description = text(task);
  return true;
}

std::uintmax_t Page::dataFileSize() const {
  std::error_code error;
  const auto size = std::filesystem::file_size(m_panel.dataFilePath(), error);
  return error ? 0 : size;
}

void Page::noDataFile() { m_panel.say(coreText(front::kNoDataFileYet)); }

std::string_view Page::dataFileChunk(std::uintmax_t offset) {
  std::ifstream in(m_panel.dataFilePath(), std::ios::binary);
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in) return {};
  m_chunk.resize(kDataChunk);
  in.read(m_chunk.data(), static_cast<std::streamsize>(m_chunk.size()));
  return {m_chunk.data(), static_cast<size_t>(in.gcount())};
}

void Page::dataFileSaved() {
  std::vector<char>().swap(m_chunk);
  m_panel.recordsSaved();
  if (m_dataFull) clearDataFile();
}

void Page::clearDataFile() {
  std::error_code error;
  std::filesystem::remove(m_panel.dataFilePath(), error);
  m_panel.recordsSaved();
  m_dataFull = false;
}

std::string Page::traceCsv() {
  const TraceBuffer& trace = m_session.trace();
  if (trace.empty()) {
    m_panel.say(front::kNoDataYet);
    return {};
  }
  std::ostringstream out;
  out << kUtf8Bom;
  trace.write(out, csvFormatFor(m_panel.numberFormat()));
  if (trace.dropped() > 0)
    m_panel.say(filledIn(coreText(front::kTraceCut),
                         {std::to_string(trace.rows()), formatNumber(trace.lastTime(), m_panel.numberFormat())}));
  return out.str();
}

std::string Page::lightLabels() const {
  auto j = nlohmann::json::array();
  for (const LightLabel& l : kLightLabels)
    j.push_back({l.field.n, coreText(l.label), coreText(kLightTipPrefix) + coreText(l.meaning)});
  return j.dump();
}

std::string Page::constants() {
  auto pairs = nlohmann::json::array();
  for (const VariantPair& p : kVariantPairs) pairs.push_back({p.variant.n, p.guide.n});
  nlohmann::json j = {
      {"draw",
       {{"clear", WebSurface::Clear},
        {"scale", WebSurface::Scale},
        {"line", WebSurface::Line},
        {"point", WebSurface::Point},
        {"arc", WebSurface::Arc},
        {"tint", WebSurface::TintCall},
        {"stride", WebSurface::kStride}}},
      {"keptCalls", kPictureKeptCalls},
      {"chartSavedWidth", kChartSavedWidth},
      {"thickLinesFrom", kThickLinesFrom},
      {"checkBoxes", kCheckBoxCount},
      {"optionButtons", kOptionButtonCount},
      {"buttons", kButtonCount},
      {"paces", static_cast<int>(Tempo::Pace::Maximum) + 1},
      {"setupReadBytes", kSetupMaxBytes + 1},  // one more: a file that large is refused as too large
      {"variantPairs", pairs},
      // The study's form as it opens: the end point Xk from 6 to 9 m in 7
      // points, at most 2000 steps an experiment.
      {"study", {{"field", field::Xk.n}, {"from", "6"}, {"to", "9"}, {"points", "7"}, {"steps", 2000}}},
  };
  return j.dump();
}

std::string Page::texts() const {
  nlohmann::json j = nlohmann::json::object();
  for (const front::NamedText& t : front::kPageTexts) j[t.name] = coreText(t.text);
  // The study's boxes as its messages name them.
  j["studyFrom"] = coreText(kAxisBoxes[0]);
  j["studyTo"] = coreText(kAxisBoxes[1]);
  j["studyPoints"] = coreText(kAxisBoxes[3]);
  j["badInput"] = coreText(messageText(MessageId::BadInput));
  auto names = nlohmann::json::array({""});
  for (int i = 1; i <= 5; ++i) names.push_back(coreText(std::string(TrajectoryName(i))));
  j["trajectoryNames"] = names;
  return j.dump();
}

std::string Page::legendPlace(double w, double h, double zoom, double width, double height,
                              const std::string& keepFree) {
  std::vector<std::pair<double, double>> points;
  for (const auto& p : nlohmann::json::parse(keepFree))
    points.emplace_back(p.at(0).get<double>(), p.at(1).get<double>());
  const LayoutBox b = placeLegend(w, h, zoom, width, height, points);
  return nlohmann::json::array({b.left, b.top}).dump();
}

std::string Page::oscillogramPlace(int w, int h, const std::string& labelSizes) {
  const auto sizes = nlohmann::json::parse(labelSizes);
  const OscillogramLayout layout = placeOscillogram(w, h, [&](std::string_view name) {
    const auto it = sizes.find(std::string(name));
    return it == sizes.end() ? Size{} : Size{it->at(0).get<double>(), it->at(1).get<double>()};
  });
  const LayoutBox& p = layout.picture;
  nlohmann::json labels = nlohmann::json::object();
  for (const PlacedLabel& l : layout.labels) labels[l.name] = {l.box.left, l.box.top};
  return nlohmann::json{{"picture", {p.left, p.top, p.width, p.height}}, {"labels", labels}}.dump();
}

std::string Page::shortenedNumber(const std::string& text, const std::function<bool(std::string_view)>& fits) {
  return kalvo::shortenedNumber(text, fits);
}

std::string Page::readableNumber(double v) const {
  return shownNumber(formatNumber(v, m_panel.numberFormat()), m_panel.numberFormat());
}

std::string Page::controls() const {
  auto j = nlohmann::json::array();
  for (const auto& c : controlTable()) j.push_back({numberedName(c.ref), c.name, c.label, coreText(c.meaning)});
  return j.dump();
}

bool Page::setLanguage(const std::string& code) {
  if (m_asking) return false;
  const Language language = code == "en" ? Language::English : Language::Russian;
  m_panel.setLanguage(language);
  // The CSV the page saves heads its columns in the page's language.
  setCsvHeadings(language == Language::English ? CsvHeadings::English : CsvHeadings::Russian);
  return true;
}

std::string Page::coreText(const std::string& russian) const {
  return m_panel.language() == Language::English ? englishText(russian) : russian;
}

std::string Page::pictureTexts() const {
  const SummaryWords words = [this](std::string_view russian) { return coreText(std::string(russian)); };
  return nlohmann::json::array({viewSummary(m_session, words), oscillogramSummary(m_session, words)}).dump();
}

}  // namespace kalvo
