// PLACEHOLDER: replaced by the light experiment.
#include "core/light/light_run.h"
namespace kalvo {
void LightRun(Model&, Panel&) {}
}  // namespace kalvo
