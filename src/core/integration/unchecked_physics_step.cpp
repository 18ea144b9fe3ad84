// The physics of a step on plain doubles (see the header). This file alone
// instantiates it for them, compiled so that an operation that may raise a
// floating-point flag is kept where it stands, also when its result is not
// used (-fnon-call-exceptions, CMakeLists.txt): the checked step would have
// found its fault there.
#include "core/integration/unchecked_physics_step.h"

#if KALVO_CHECKS_ON_DEMAND

#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/integration/physics_step_impl.h"
#include "core/model_items.h"

namespace kalvo {

namespace {

using UncheckedModel = ModelOf<double>;
using UncheckedIntegrator = IntegratorStateOf<double>;
using UncheckedConfig = RunConfigOf<double>;

// A Real is its double and nothing more, so that each object and its unchecked
// twin, one template's two instantiations, hold the same numbers in the same
// places and the step copies them from one to the other as they are.
static_assert(sizeof(Real) == sizeof(double) && alignof(Real) == alignof(double));

// Objects the step copies into one another as they are.
template <class A, class B>
constexpr bool sameLayout() {
  return sizeof(A) == sizeof(B) && alignof(A) == alignof(B) && std::is_trivially_copyable_v<A> &&
         std::is_trivially_copyable_v<B> && std::is_standard_layout_v<A> && std::is_standard_layout_v<B>;
}
static_assert(sameLayout<Model, UncheckedModel>());
static_assert(sameLayout<IntegratorState, UncheckedIntegrator>());
static_assert(sameLayout<RunConfig, UncheckedConfig>());

// Every item of the model and of the integrator, and the numbers of the
// configuration, at the same offset in both.
#define KALVO_SAME_PLACE(Checked, Unchecked, name) static_assert(offsetof(Checked, name) == offsetof(Unchecked, name));
#define KALVO_SAME_PLACE_IN_MODEL(name) KALVO_SAME_PLACE(Model, UncheckedModel, name)
#define KALVO_SAME_PLACE_IN_INTEGRATOR(name) KALVO_SAME_PLACE(IntegratorState, UncheckedIntegrator, name)
KALVO_MODEL_ITEMS_UP_TO_SV(KALVO_SAME_PLACE_IN_MODEL)
KALVO_MODEL_ITEMS_AFTER_T(KALVO_SAME_PLACE_IN_MODEL)
KALVO_SAME_PLACE_IN_MODEL(T)
KALVO_SAME_PLACE_IN_MODEL(fi1Trig)
KALVO_SAME_PLACE_IN_MODEL(light)
KALVO_INTEGRATOR_VECTORS(KALVO_SAME_PLACE_IN_INTEGRATOR)
KALVO_SAME_PLACE_IN_INTEGRATOR(Tst)
KALVO_SAME_PLACE(RunConfig, UncheckedConfig, physics)
KALVO_SAME_PLACE(PhysicsConfig, PhysicsConfigOf<double>, guides)
KALVO_SAME_PLACE(PhysicsConfig, PhysicsConfigOf<double>, external)
#undef KALVO_SAME_PLACE_IN_INTEGRATOR
#undef KALVO_SAME_PLACE_IN_MODEL
#undef KALVO_SAME_PLACE

// The part of the model a mechanics step works on: all but the light
// experiment's state, which comes last and is neither read nor written.
constexpr size_t kMechanics = offsetof(Model, light);
static_assert(kMechanics + sizeof(LightState) == sizeof(Model));

// The mechanics of m as a model of doubles in room. Copying into bytes makes
// the model there (one whose lifetime may begin so), and its light part, never
// looked at, costs no time.
UncheckedModel& uncheckedMechanics(std::byte* room, const Model& m) {
  std::memcpy(room, &m, kMechanics);
  return *std::launder(reinterpret_cast<UncheckedModel*>(room));
}

// The flags of the operations that the checks turn into faults.
constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The compiler knows nothing of the flags: it might move an operation on the
// step's numbers to before they were cleared or after they are read. It must
// assume that this reads and writes all of them.
void flagsFence(const void* numbers) { asm volatile("" : : "r"(numbers) : "memory"); }

// True when every number of the model is finite, as the unchecked step needs:
// an operation on an infinity or a NaN it is given (a divisor doubled beyond
// the doubles by "--", a NaN put in by hand) raises no flag. The sum of them all
// is finite only then, or when it overflows (and the step is merely checked).
// Four sums and every array spelt out: a few hundred additions, no loops.
bool allFinite(const UncheckedModel& m) {
  std::array<double, 4> sums = {m.fi1Trig.sinFi1, m.fi1Trig.cosFi1, m.fi1Trig.tanFi1, 0};
  visitModelItems(m, [&](const char*, const auto& item) {
    using Item = std::decay_t<decltype(item)>;
    if constexpr (std::is_same_v<Item, double>) {
      sums[3] += item;
    } else if constexpr (requires { requires std::is_same_v<typename Item::value_type, double>; }) {
      [&]<size_t... k>(std::index_sequence<k...>) { ((sums[k % 4] += item[k]), ...); }
      (std::make_index_sequence<std::tuple_size_v<Item>>{});
    }
  });
  return std::isfinite(sums[0] + sums[1] + sums[2] + sums[3]);
}

}  // namespace

bool StepPhysicsUnchecked(Model& model, IntegratorState& rk, const RunConfig& config) {
  alignas(UncheckedModel) std::byte room[sizeof(UncheckedModel)];
  UncheckedModel& m = uncheckedMechanics(room, model);
  UncheckedIntegrator r = std::bit_cast<UncheckedIntegrator>(rk);
  const UncheckedConfig c = std::bit_cast<UncheckedConfig>(config);
  if (!allFinite(m)) return false;
  std::feclearexcept(kFaultFlags);
  flagsFence(&m);
  flagsFence(&r);
  flagsFence(&c);
  try {
    if (!StepPhysics(m, r, c)) return false;
  } catch (...) {
    return false;  // a fault of the search or the like: the checked step finds it again
  }
  flagsFence(&m);
  flagsFence(&r);
  if (std::fetestexcept(kFaultFlags) != 0) return false;
  std::memcpy(static_cast<void*>(&model), &m, kMechanics);  // trivially copyable, asserted above
  rk = std::bit_cast<IntegratorState>(r);
  return true;
}

}  // namespace kalvo

#else

namespace kalvo {

bool StepPhysicsUnchecked(Model&, IntegratorState&, const RunConfig&) { return false; }

}  // namespace kalvo

#endif
