#pragma once
// Which fields show their numbers rounded for reading; the window and the page
// both follow it.
#include "core/controls.h"

namespace kalvo {

enum class FieldShown { AsWritten, Rounded, TravelTime };

// The read-outs, "T, с", the guide values R2, K3, R4 and the indicators show at
// most twelve significant digits, the travel times "—" until measured. The input
// fields, also those the program writes into (V0's VX and VY) and X40 among the
// read-outs, show their text.
constexpr FieldShown fieldShown(int n) {
  if (n == field::R2.n || n == field::K3.n || n == field::R4.n || n == field::T.n) return FieldShown::Rounded;
  if (n >= field::outX.n && n <= field::outEj1.n && n != field::X40.n) return FieldShown::Rounded;
  if (n >= field::T1.n && n <= field::T5.n) return FieldShown::TravelTime;
  if (n >= field::IndmV1.n && n <= field::IndTpU5.n) return FieldShown::Rounded;
  return FieldShown::AsWritten;
}

}  // namespace kalvo
