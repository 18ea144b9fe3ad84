#pragma once
// Which fields show their numbers rounded for reading; the window and the page
// both follow it.
namespace kalvo {

enum class FieldShown { AsWritten, Rounded, TravelTime };

// The read-outs, "T, с", the guide values R2, K3, R4 and the indicators show at
// most twelve significant digits, the travel times "—" until measured. The input
// fields, also those the program writes into (V0's VX and VY) and X40 among the
// read-outs, show their text.
constexpr FieldShown fieldShown(int n) {
  if (n == 14 || n == 26 || n == 15 || n == 60) return FieldShown::Rounded;
  if (n >= 31 && n <= 49 && n != 40) return FieldShown::Rounded;
  if (n >= 61 && n <= 65) return FieldShown::TravelTime;
  if (n >= 66 && n <= 85) return FieldShown::Rounded;
  return FieldShown::AsWritten;
}

}  // namespace kalvo
