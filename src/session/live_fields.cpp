/*
 * Converts an edit, then screens it for the run.
 */
#include "session/live_fields.h"

#include <cmath>

namespace kalvo {

std::optional<double> liveValue(TextField t, std::string_view text, NumberFormat fmt) {
  const auto v = parseNumber(text, fmt);
  // A scale of 1e-310 fails too: its reciprocal overflows.
  if (!v || (t.n != field::colour5.n && !std::isfinite(1 / *v))) return std::nullopt;
  return v;
}

}  // namespace kalvo
