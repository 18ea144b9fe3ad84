#pragma once
// Numbers as field text, both ways.
//
// Reading follows the user's decimal separator; writing uses one general form for
// every field and the data file: at most 15 significant digits, no leading blank or
// plus, no grouping, integers without a decimal part, the exponent form with "E"
// for very large and very small magnitudes (1E-21, 1E+15).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kalvo {

struct NumberFormat {
  char decimal = '.';  // the locale's decimal separator
  // A "." typed where the separator is the comma reads as the separator too:
  // "8.5" and "8,5" are the same number in a Russian window or page.
  bool pointToo = false;
};

// The longest text that is read as a number, blanks included. A double needs
// at most seventeen significant digits; whatever is typed or pasted beyond a
// hundred characters is a mistake, and reading, showing and shortening a text
// of any length would cost time that grows with it. A longer text does not
// convert: the operation that reads it gives its bad-input message.
inline constexpr size_t kMaxNumberTextLength = 100;

// The number a field text holds, or nothing when the text does not convert.
// Blanks around the number are allowed; an empty text does not convert, nor
// one longer than kMaxNumberTextLength.
std::optional<double> parseNumber(std::string_view text, NumberFormat fmt);

// The number of a field text; a text that does not convert is a Fault.
double readNumber(std::string_view text, NumberFormat fmt);

// A field text read as a 16-bit signed integer: the number rounded half to even,
// a Fault outside -32768..32767 or when the text does not convert.
int16_t readInt16(std::string_view text, NumberFormat fmt);
// The same rounding and range for a number already read.
int16_t toInt16(double v);

// The general text form of a number. Non-finite values (which the model never
// stores) are written as "inf", "-inf", "nan".
std::string formatNumber(double v, NumberFormat fmt);
// The same form with at most `digits` (1..17) significant digits; the exponent
// form from 10^digits up, so no digit is made up.
inline constexpr int kFieldDigits = 15;
std::string formatNumber(double v, NumberFormat fmt, int digits);

}  // namespace kalvo
