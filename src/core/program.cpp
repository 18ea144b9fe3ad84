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

void ClickButton(Model& m, IntegratorState& rk, Panel& panel, Command c) {
  OncePerOperation p(panel);
  switch (c) {
    case Command::Start:
      StartExperiment(m, p);
      break;
    case Command::Stop:
      p.setTimer(false);
      break;
    case Command::Continue:
      if (runToGoOn(m, p)) p.setTimer(true);
      break;
    case Command::Exit:
      p.closeWindow();
      break;
    case Command::ClearGraphs:
      ClearGraphs(m, p);
      break;
    case Command::About:
      p.openAbout();
      break;
    case Command::ShowTrajectories:
      PreviewTrajectories(m, p);
      break;
    // The divisor is halved or doubled unchecked, as no message belongs to these
    // buttons: after about a thousand presses it is infinite or 0, and the next
    // step reports the search that cannot work with that Dfi.
    case Command::DfiDown:  // "--": Dfi halved
      m.DfiDiv = m.DfiDiv.v * 2;
      ShowDfi(m, p);
      break;
    case Command::DfiUp:  // "+": Dfi doubled
      m.DfiDiv = m.DfiDiv.v / 2;
      ShowDfi(m, p);
      break;
    case Command::OneStep:
      if (runToGoOn(m, p)) MakeStep(m, rk, p);
      break;
    case Command::Light:
      LightRun(m, p);
      break;
    case Command::V0:
      SplitStartSpeed(m, p);
      break;
    default:
      break;
  }
}

void ClickButton(Model& m, Panel& p, Command c) {
  IntegratorState rk;
  ClickButton(m, rk, p, c);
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
