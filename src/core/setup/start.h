#pragma once
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// Turns the parameter fields into the initial state of an experiment. With
// StartMode = 1 a real start (header record, stepping on), with 0 a preview's start.
// Refusals and errors are shown as messages; StartMode is 1 afterwards.
void StartExperiment(Model& m, Panel& p);

}  // namespace kalvo
