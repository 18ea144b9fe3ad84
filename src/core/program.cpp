#include "core/program.h"

#include "core/integration/make_step.h"
#include "core/integration/plots.h"
#include "core/light/light_run.h"
#include "core/once_panel.h"
#include "core/setup/preview.h"
#include "core/setup/start.h"
#include "core/setup/start_speed.h"

namespace kalvo {

namespace {

// "Продолжить" and "Сделать 1 шаг решения" go on with a run: without one they
// run nothing and say what to do.
bool runToGoOn(const Model& m, Panel& p) {
  if (HasStarted(m)) return true;
  p.message(MessageId::NotStarted);
  return false;
}

}  // namespace

void ClickButton(Model& m, IntegratorState& rk, Panel& panel, Button b) {
  OncePerOperation p(panel);
  switch (b.n) {
    case 1:
      StartExperiment(m, p);
      break;
    case 2:
      p.setTimer(false);
      break;
    case 3:
      if (runToGoOn(m, p)) p.setTimer(true);
      break;
    case 4:
      p.closeWindow();
      break;
    case 5:
      ClearGraphs(m, p);
      break;
    case 6:
      p.openAbout();
      break;
    case 7:
      PreviewTrajectories(m, p);
      break;
    // The divisor is halved or doubled unchecked, as no message belongs to these
    // buttons: after about a thousand presses it is infinite or 0, and the next
    // step reports the search that cannot work with that Dfi.
    case 8:  // "--": Dfi halved
      m.DfiDiv = m.DfiDiv.v * 2;
      ShowDfi(m, p);
      break;
    case 9:  // "+": Dfi doubled
      m.DfiDiv = m.DfiDiv.v / 2;
      ShowDfi(m, p);
      break;
    case 10:
      if (runToGoOn(m, p)) MakeStep(m, rk, p);
      break;
    case 11:
      LightRun(m, p);
      break;
    case 12:
      SplitStartSpeed(m, p);
      break;
    default:
      break;
  }
}

void ClickButton(Model& m, Panel& p, Button b) {
  IntegratorState rk;
  ClickButton(m, rk, p, b);
}

void TimerTick(Model& m, IntegratorState& rk, Panel& panel) {
  OncePerOperation p(panel);
  if (p.timerOn()) MakeStep(m, rk, p);
}

void TimerTick(Model& m, Panel& p) {
  IntegratorState rk;
  TimerTick(m, rk, p);
}

}  // namespace kalvo
