#include "session/session.h"

#include "core/fault.h"
#include "core/integration/plots.h"
#include "core/integration/race_end.h"
#include "core/program.h"
#include "core/taking_part.h"
#include "session/scale_redraw.h"

namespace kalvo {

Session::Session(Tempo::Clock clock) : m_tempo(std::move(clock)) {}

void Session::attach(Panel& panel, RunDrawing& view, RunDrawing& oscillogram) {
  m_panel = &panel;
  m_view = &view;
  m_oscillogram = &oscillogram;
}

void Session::runStarted() {
  m_trace.startRun(TraceLayout::fromPanel(*m_panel));
  m_view->beginRun();
  m_oscillogram->beginRun();
  m_shown.race = true;
  m_arrivalPaused = false;
  m_energyBars.startRace(m_model, *m_panel);
  m_graph.startRun(m_model, *m_panel);
}

void Session::readoutsWritten() {
  m_trace.record(m_model);
  m_energyBars.follow(m_model, *m_panel);
  m_graph.record(m_model);
}

bool Session::operate(const std::function<void()>& op) {
  if (m_busy) return false;
  m_busy = true;
  try {
    op();
  } catch (const std::exception& e) {
    m_panel->setTimer(false);
    if (onUnexpected) onUnexpected(e);
  }
  m_busy = false;
  return true;
}

bool Session::click(Command c) {
  const bool ran = operate([&] { ClickButton(m_model, *m_panel, c); });
  afterClick(c);
  return ran;
}

// A start brings the new bodies (the run's notice marks them), a clearing, a
// preview or the light run takes them away; a start or a preview of the
// mechanics gives the read-outs their own labels back.
void Session::afterClick(Command c) {
  m_tempo.pause();
  m_shown.afterClick(c);
  if (c == Command::Start || c == Command::ShowTrajectories || c == Command::Light) m_lightLabels = c == Command::Light;
  if (m_panel->timerOn() || c == Command::Start || c == Command::ClearGraphs) m_arrivalNote = false;
}

bool Session::arrivalPauseDue() const {
  return m_pauseAtArrival && !m_arrivalPaused && EveryRacerArrived(m_model, *m_panel);
}

bool Session::tick() {
  operate([&] { stepAtPace(); });
  return afterTick();
}

void Session::stepAtPace() {
  m_tempo.tick([&] { TimerTick(m_model, *m_panel); }, [&] { return m_panel->timerOn() && !arrivalPauseDue(); },
               [&] { return m_model.T.v; }, m_model.Dt.v);
}

bool Session::afterTick() {
  bool paused = false;
  if (m_panel->timerOn() && arrivalPauseDue()) {
    m_panel->setTimer(false);
    m_arrivalPaused = true;
    m_arrivalNote = true;
    paused = true;
  }
  if (!m_panel->timerOn()) m_tempo.pause();
  return paused;
}

void Session::rescale(TextField scale, double before, double after) {
  RedrawForNewScale(m_model, *m_panel, *m_view, *m_oscillogram, scale, before, after);
}

std::vector<Session::Body> Session::bodies() const {
  std::vector<Body> dots;
  if (!m_shown.race) return dots;
  const double toCm = m_model.MxInv.v;
  for (int i = 1; i <= 5; ++i) {
    if (!TakesPart(m_model, *m_panel, i)) continue;
    Rgb colour;
    try {
      colour = ViewColour(*m_panel, i);
    } catch (const Fault&) {
      colour = OscillogramColour(i);  // "Цвет5" is the plot's to report
    }
    dots.push_back({X(m_model.Sv, i).v * toCm, Y(m_model.Sv, i).v * toCm, colour});
  }
  return dots;
}

// The light run's grid has its fixed numbers; the mechanics' view its numbers
// in metres, kept off the race's start and end, its legend and, at the pause,
// the arrival note.
Session::Overlay Session::viewOverlay() const {
  Overlay o;
  const NumberFormat fmt = m_panel->numberFormat();
  if (m_shown.light) {
    o.across = o.up = LightAxisNumbers(fmt);
  } else if (m_shown.view) {
    const double toCm = m_model.MxInv.v;
    o.keepFree = {{m_model.Xn.v * toCm, m_model.Yn.v * toCm}, {m_model.Xk.v * toCm, m_model.Yk.v * toCm}};
    o.across = o.up = ViewAxisNumbers(m_model, fmt);
    o.legend = ViewLegend(*m_panel);
    o.arrivalNote = m_arrivalNote;
  } else {
    return o;
  }
  o.unitAcross = "X, м";
  o.unitUp = "Y, м";
  return o;
}

// Seconds along, the curves' unit up; the legend of the curves while a run's
// bodies stand in the view.
Session::Overlay Session::oscillogramOverlay() const {
  Overlay o;
  if (!m_shown.view && !m_shown.light) return o;
  const NumberFormat fmt = m_panel->numberFormat();
  o.across = OscTimeNumbers(m_model, fmt);
  o.up = OscValueNumbers(m_model, fmt);
  o.unitAcross = "T, с";
  o.unitUp = OscValueUnit(*m_panel);
  if (m_shown.race) o.legend = OscLegend(m_model, *m_panel);
  return o;
}

}  // namespace kalvo
