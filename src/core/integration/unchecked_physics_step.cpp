// The physics of a step compiled a second time, without checks (see the
// header). The sources are the program's own, included here inside a namespace
// of their own, so that this compilation's Real, Model and functions are types
// and functions of their own too and never meet the checked ones but as bytes.
#include "core/integration/unchecked_physics_step.h"

#if KALVO_CHECKS_ON_DEMAND

// Every standard header the included sources use, outside the namespace (a
// header one of them comes to include belongs here too, or it would be read
// inside the namespace).
#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <new>
#include <numbers>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#define KALVO_UNCHECKED_ARITHMETIC
namespace kalvo_unchecked {
// NOLINTBEGIN(bugprone-suspicious-include)
#include "core/dynamics/cycloid_search.cpp"
#include "core/dynamics/diffur.cpp"
#include "core/dynamics/field.cpp"
#include "core/dynamics/guide_reaction.cpp"
#include "core/integration/measurements.cpp"
#include "core/integration/physics_step.cpp"
#include "core/model_items.h"
#include "core/run_config.cpp"
// NOLINTEND(bugprone-suspicious-include)
}  // namespace kalvo_unchecked
#undef KALVO_UNCHECKED_ARITHMETIC

namespace kalvo {

namespace {

namespace u = kalvo_unchecked::kalvo;

static_assert(!u::kChecked);
static_assert(std::is_trivially_copyable_v<u::Model> && std::is_trivially_copyable_v<u::IntegratorState> &&
              std::is_trivially_copyable_v<u::RunConfig>);

// The part of the model a mechanics step works on: all but the light
// experiment's state, which comes last and is neither read nor written.
constexpr size_t kMechanics = offsetof(u::Model, light);
static_assert(kMechanics + sizeof(u::LightState) == sizeof(u::Model));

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
bool allFinite(const u::Model& m) {
  std::array<double, 4> sums = {m.fi1Trig.sinFi1.v, m.fi1Trig.cosFi1.v, m.fi1Trig.tanFi1.v, 0};
  u::visitModelItems(m, [&](const char*, const auto& item) {
    using Item = std::decay_t<decltype(item)>;
    if constexpr (std::is_same_v<Item, double>) {
      sums[3] += item;
    } else if constexpr (requires { requires std::is_same_v<typename Item::value_type, u::Real>; }) {
      [&]<size_t... k>(std::index_sequence<k...>) { ((sums[k % 4] += item[k].v), ...); }
      (std::make_index_sequence<std::tuple_size_v<Item>>{});
    }
  });
  return std::isfinite(sums[0] + sums[1] + sums[2] + sums[3]);
}

}  // namespace

bool StepPhysicsUnchecked(void* model, size_t modelSize, void* rk, size_t rkSize, const void* config, size_t configSize,
                          int search) {
  if (modelSize != sizeof(u::Model) || rkSize != sizeof(u::IntegratorState) || configSize != sizeof(u::RunConfig))
    return false;
  // Bytes first: copying into them makes a Model there whose light part is
  // never looked at, and no time goes into forming one.
  alignas(u::Model) std::byte mechanics[sizeof(u::Model)];
  std::memcpy(mechanics, model, kMechanics);
  u::Model& m = *std::launder(reinterpret_cast<u::Model*>(mechanics));
  u::IntegratorState r;
  u::RunConfig c;
  std::memcpy(&r, rk, rkSize);
  std::memcpy(&c, config, configSize);
  if (!allFinite(m)) return false;
  std::feclearexcept(kFaultFlags);
  flagsFence(&m);
  flagsFence(&r);
  flagsFence(&c);
  try {
    if (!u::StepPhysics(m, r, c, static_cast<u::CycloidSearchMethod>(search))) return false;
  } catch (...) {
    return false;  // a fault of the search or the like: the checked step finds it again
  }
  flagsFence(&m);
  flagsFence(&r);
  if (std::fetestexcept(kFaultFlags) != 0) return false;
  std::memcpy(model, &m, kMechanics);
  std::memcpy(rk, &r, rkSize);
  return true;
}

}  // namespace kalvo

#else

namespace kalvo {

bool StepPhysicsUnchecked(void*, size_t, void*, size_t, const void*, size_t, int) { return false; }

}  // namespace kalvo

#endif
