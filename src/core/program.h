#pragma once
// The operations the user or the timer starts: the whole handler of each button
// and of a tick of Timer1. Each guards its own work, shows its own messages and
// returns normally.
#include "core/integration/integrator_state.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// Command1 start, Command2 stop, Command3 continue, Command4 exit, Command5 clear
// graphs, Command6 About, Command7 preview, Command8 "--" (DfiDiv doubled),
// Command9 "+" (DfiDiv halved), Command10 one step, Command11 light, Command12 V0.
// A step's integrator values are rk's; the forms without rk let them go with the
// operation (nothing of them carries over to the next step).
void ClickButton(Model& m, IntegratorState& rk, Panel& p, Button b);
void ClickButton(Model& m, Panel& p, Button b);

// One tick of Timer1: one integration step while stepping is on.
void TimerTick(Model& m, IntegratorState& rk, Panel& p);
void TimerTick(Model& m, Panel& p);

}  // namespace kalvo
