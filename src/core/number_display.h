#pragma once
// Numbers as a reader sees them. A field keeps every digit of its number (15
// significant ones); the read-outs, the results table and the study table show
// at most twelve, so that the last digits of the binary representation
// (2,84999999999996 for a time of 2,85 s) do not pass for a result. Display
// only: whatever the program reads or writes keeps the field's whole text.
#include <string>
#include <string_view>

#include "core/numtext.h"

namespace kalvo {

inline constexpr int kShownDigits = 12;

// The text as shown: a number at most kShownDigits significant digits long,
// trailing zeros dropped ("2,85"); a text that is no number as it is.
std::string shownNumber(std::string_view text, NumberFormat fmt);

// A travel time as shown: the sign "—" while it is not measured (the time is
// 0 until the trajectory arrives, and stays 0 for one that takes no part).
std::string shownTravelTime(std::string_view text, NumberFormat fmt);
inline constexpr std::string_view kNotMeasured = "—";

}  // namespace kalvo
