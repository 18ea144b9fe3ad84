#pragma once
// How a failed expectation shows a checked number: as the double it holds, to
// the last digit.
#include <iomanip>
#include <limits>
#include <ostream>

#include "core/fault.h"

namespace kalvo {

inline void PrintTo(Real x, std::ostream* os) {
  *os << std::setprecision(std::numeric_limits<double>::max_digits10) << x.v;
}

}  // namespace kalvo
