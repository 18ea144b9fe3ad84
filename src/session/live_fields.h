#pragma once
// The fields a run reads at every step, and what a running experiment takes
// for them: the window and the page follow the same rule.
#include <optional>
#include <string_view>

#include "core/controls.h"
#include "core/numtext.h"

namespace kalvo {

// The scales Mx, M, Mt and the free-motion colour "Цвет5".
inline constexpr TextField kLiveFields[] = {field::Mx, field::M, field::Mt, field::colour5};

constexpr bool isLiveField(TextField t) {
  for (TextField f : kLiveFields)
    if (f.n == t.n) return true;
  return false;
}

// The number a finished edit of a live field gives a running experiment, or
// none when the run cannot take it: a text that does not convert, or a scale of
// 0 (the run divides by it; "Цвет5" is compared, never divided by).
std::optional<double> liveValue(TextField t, std::string_view text, NumberFormat fmt);

}  // namespace kalvo
