// The right-hand side on the program's checked numbers; the step's unchecked
// instantiation is integration/unchecked_physics_step.cpp's.
#include "core/dynamics/diffur.h"

#include "core/dynamics/diffur_impl.h"

namespace kalvo {

template void RightHandSide<Real>(Model& m, const PhysicsConfig& c, StateVec& DSv);

}  // namespace kalvo
