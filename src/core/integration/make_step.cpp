// PLACEHOLDER: replaced by the integration step.
#include "core/integration/make_step.h"
namespace kalvo {
void MakeStep(Model&, Panel&) {}
}  // namespace kalvo
