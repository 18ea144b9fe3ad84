#pragma once
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// Turns the parameter fields into the initial state of an experiment. With
// StartMode = 1 a real start (header record, stepping on), with 0 a preview's start.
// Refusals and errors are shown as messages; StartMode is 1 afterwards.
void StartExperiment(Model& m, Panel& p);

// Whether a real start has succeeded since the window opened: only then is there
// a run to go on with. Every start that succeeds reads the display interval NCg,
// at least 1; it is 0 until then, and a start that ends early leaves it as it was.
bool HasStarted(const Model& m);

}  // namespace kalvo
