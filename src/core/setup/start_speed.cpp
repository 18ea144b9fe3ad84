// PLACEHOLDER
#include "core/setup/start_speed.h"
namespace kalvo {
void SplitStartSpeed(Model&, Panel&) {}
}  // namespace kalvo
