// The search on the program's checked numbers; the step's unchecked
// instantiation is integration/unchecked_physics_step.cpp's.
#include "core/dynamics/cycloid_search.h"

#include "core/dynamics/cycloid_search_impl.h"

namespace kalvo {

template Real CycloidSearchStep<Real>(const Model& m);
template double CycloidSearchStart<Real>(const Model& m, double fiM2);
template void FindCycloidPoint<Real>(Model& m, const CycloidSearchHint& hint);

}  // namespace kalvo
