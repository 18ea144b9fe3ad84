/*
 * Shortens number text for display by parsing it and formatting it again.
 */
#include "core/number_display.h"

#include <cmath>

namespace kalvo {

std::string shownNumber(std::string_view text, NumberFormat fmt) {
  auto v = parseNumber(text, fmt);
  if (!v || !std::isfinite(*v)) return std::string(text);
  return formatNumber(*v, fmt, kShownDigits);
}

std::string shownTravelTime(std::string_view text, NumberFormat fmt) {
  auto v = parseNumber(text, fmt);
  // Tests the parsed value, so "0,00" and "-0" also count as not measured.
  if (v && *v == 0) return std::string(kNotMeasured);
  return shownNumber(text, fmt);
}

}  // namespace kalvo
