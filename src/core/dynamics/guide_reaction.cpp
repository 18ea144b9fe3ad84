#include "core/dynamics/guide_reaction.h"

#include "core/dynamics/guide_reaction_impl.h"
#include "core/fault.h"

namespace kalvo {

LineTrigonometry FormLineTrigonometry(Real fi1) { return {sin(fi1), cos(fi1), tan(fi1)}; }

GuideConstants ReadGuideConstants(const Model& m, const Panel& p) { return {p.checked(kRotatedParabola), m.fi1Trig}; }

// The guides on the program's checked numbers; the step's unchecked
// instantiation is integration/unchecked_physics_step.cpp's.
template void GuideDeviation<Real>(Model& m, const GuideConstants& g, int i, Real X, Real Y);
template void GuideReaction<Real>(Model& m, const GuideConstants& g, int i);

}  // namespace kalvo
