#pragma once
// The operations the user or the timer starts: the whole handler of each button
// and of a tick of Timer1. Each guards its own work, shows its own messages and
// returns normally.
#include "core/integration/integrator_state.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// A click on button c (Command names each by its caption); Command::DfiDown "--"
// doubles DfiDiv, Command::DfiUp "+" halves it.
// A step's integrator values are rk's; the forms without rk let them go with the
// operation (nothing of them carries over to the next step).
void ClickButton(Model& m, IntegratorState& rk, Panel& p, Command c);
void ClickButton(Model& m, Panel& p, Command c);

// One tick of Timer1: one integration step while stepping is on.
void TimerTick(Model& m, IntegratorState& rk, Panel& p);
void TimerTick(Model& m, Panel& p);

}  // namespace kalvo
