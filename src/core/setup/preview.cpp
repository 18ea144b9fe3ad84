// PLACEHOLDER: replaced by the trajectory preview.
#include "core/setup/preview.h"
namespace kalvo {
void PreviewTrajectories(Model&, Panel&) {}
}  // namespace kalvo
