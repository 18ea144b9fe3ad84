#pragma once
// One running experiment, behind the window and the page alike: the model and
// the panel it works on, the pace of the steps, the pause when every body has
// arrived, what stands over the pictures besides their drawing (the numbers of
// the grids, the legends, the bodies, the arrival note), a scale changed while
// the run goes on, and the run's trace. A front end turns its events into these
// calls and draws what the session says; the rules live here once.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/integration/picture_notes.h"
#include "core/model.h"
#include "core/panel.h"
#include "io/trace.h"
#include "session/energy_bars.h"
#include "session/pictures_shown.h"
#include "session/run_drawing.h"
#include "session/tempo.h"
#include "session/time_graph.h"

namespace kalvo {

class Session {
 public:
  // The pace follows the steady clock unless a test gives its own.
  explicit Session(Tempo::Clock clock = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The panel the model works on and its two pictures as the run draws into
  // them; given once, before the first operation. The panel passes its notices
  // on to runStarted() and readoutsWritten().
  void attach(Panel& panel, RunDrawing& view, RunDrawing& oscillogram);

  Model& model() { return m_model; }
  const Model& model() const { return m_model; }
  Panel& panel() { return *m_panel; }
  const Panel& panel() const { return *m_panel; }
  TraceBuffer& trace() { return m_trace; }
  const TraceBuffer& trace() const { return m_trace; }
  // The energy bars and the graphs against time of the current run.
  EnergyBars& energyBars() { return m_energyBars; }
  const EnergyBars& energyBars() const { return m_energyBars; }
  const TimeGraph& timeGraph() const { return m_graph; }

  // ---- the panel's notices ----
  // A real start has switched stepping on: a new trace, the pictures keep the
  // new run, its bodies stand in the view, it may pause at its arrival once.
  void runStarted();
  // A display step has written its read-outs: a row of the trace.
  void readoutsWritten();

  // ---- operations ----
  // An error that escapes an operation (the operations handle their own
  // faults; this only keeps the program alive should one escape): stepping is
  // off, and the front end says so.
  std::function<void(const std::exception&)> onUnexpected;
  // Runs `op` unless an operation is running already: a message box or the
  // light run's question runs a nested event loop, and a tick or a click that
  // arrives there is dropped, not queued, so an operation always runs to its
  // end before the next one starts. False when dropped.
  bool operate(const std::function<void()>& op);
  bool busy() const { return m_busy; }
  // A click on button c: the operation, then what it changed (afterClick).
  bool click(Command c);
  // What a click on button c changes over the pictures; the pace times anew,
  // since the click may have started, stopped or restarted stepping or reset T.
  void afterClick(Command c);
  // One tick of Timer1: steps at the pace while stepping is on and the pause at
  // the arrival is not due (an operation of its own), then afterTick().
  bool tick();
  void stepAtPace();
  // After a tick: stops the run once every body has arrived, once a run when
  // the pause at the arrival is chosen; true when it has just stopped there.
  bool afterTick();
  // A scale (Mx, M or Mt) typed while the run goes on, from `before` to
  // `after`: the picture it scales drawn as the new scale would have drawn it.
  void rescale(TextField scale, double before, double after);

  // ---- the front end's choices ----
  void setPace(Tempo::Pace pace) { m_tempo.setPace(pace); }
  Tempo::Pace pace() const { return m_tempo.pace(); }
  void setRealTimeRate(double rate) { m_tempo.setRealTimeRate(rate); }
  double realTimeRate() const { return m_tempo.realTimeRate(); }
  void setPauseAtArrival(bool on) { m_pauseAtArrival = on; }
  bool pauseAtArrival() const { return m_pauseAtArrival; }

  // ---- what stands over the pictures ----
  const PicturesShown& shown() const { return m_shown; }
  // "Все тела пришли" stands over the view while the run pauses at the arrival.
  bool arrivalNoteShown() const { return m_arrivalNote; }
  static constexpr std::string_view kArrivalNote = "Все тела пришли";
  // After "Свет" the read-out labels say what the rays wrote.
  bool lightLabels() const { return m_lightLabels; }

  // A body taking part, at its place in the view's centimetres, in its
  // trajectory's colour.
  struct Body {
    double x, y;
    Rgb colour;
  };
  std::vector<Body> bodies() const;

  // The notes over a picture, its texts in Russian as the core writes them
  // (a front end translates them as it translates the core's texts).
  struct Overlay {
    std::vector<AxisNumber> across, up;  // along the bottom and the left edge
    std::string unitAcross, unitUp;      // in the lower right and upper left corners
    std::vector<LegendEntry> legend;
    // Points in the picture's centimetres that no note may cover: the race's
    // start and end.
    std::vector<std::pair<double, double>> keepFree;
    bool arrivalNote = false;
    bool empty() const { return across.empty() && up.empty() && legend.empty() && !arrivalNote; }
  };
  Overlay viewOverlay() const;
  Overlay oscillogramOverlay() const;

 private:
  bool arrivalPauseDue() const;

  Model m_model;
  Panel* m_panel = nullptr;
  RunDrawing* m_view = nullptr;
  RunDrawing* m_oscillogram = nullptr;
  Tempo m_tempo;
  TraceBuffer m_trace;
  EnergyBars m_energyBars;
  TimeGraph m_graph;
  PicturesShown m_shown;
  bool m_busy = false;
  bool m_pauseAtArrival = true;
  bool m_arrivalPaused = false;  // this run has paused at the arrival once: "Продолжить" goes on
  bool m_arrivalNote = false;
  bool m_lightLabels = false;
};

}  // namespace kalvo
