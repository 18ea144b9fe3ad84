#pragma once
// The two-line data-file record of one step for the selected trajectory.
#include <string>

#include "core/model.h"
#include "core/numtext.h"

namespace kalvo {

// "T= …    i= s", CR LF, "X= …    Y= …    VX= …    VY= …    FX= …    FY= …    E0= …    E= …"
// (no final line end: AppendDataLine adds it).
std::string StepRecord(const Model& m, int s, NumberFormat fmt);

}  // namespace kalvo
