// PLACEHOLDER
#include "core/setup/start.h"
namespace kalvo {
void StartExperiment(Model& m, Panel&) { m.StartMode = 1; }
}  // namespace kalvo
