#include "core/numtext.h"

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "core/fault.h"

namespace kalvo {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The conversions between doubles and decimal text, correctly rounded both ways:
// the C++ library's from_chars and to_chars. The wasm build's C++ library
// (emscripten's libc++) has neither for doubles; its C library, musl, converts
// as exactly (strtod and printf's %e round correctly, half to even, always with
// "."), so it gives the same bits and the same digits there.
#if defined(__cpp_lib_to_chars)
std::from_chars_result doubleFromChars(const char* first, const char* last, double& v) {
  return std::from_chars(first, last, v);
}
std::to_chars_result scientificChars(char* first, char* last, double v, int decimals) {
  return std::to_chars(first, last, v, std::chars_format::scientific, decimals);
}
#elif defined(__EMSCRIPTEN__)
// As from_chars: out of range when the result overflows or underflows to 0
// (a subnormal result is a value), and then v is left as it was.
std::from_chars_result doubleFromChars(const char* first, const char* last, double& v) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double read = std::strtod(text.c_str(), &end);
  const auto used = end - text.c_str();
  if (used == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE && (read == 0 || std::isinf(read))) return {first + used, std::errc::result_out_of_range};
  v = read;
  return {first + used, std::errc()};
}
std::to_chars_result scientificChars(char* first, char* last, double v, int decimals) {
  const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*e", decimals, v);
  if (n < 0 || n >= last - first) return {last, std::errc::value_too_large};
  return {first + n, std::errc()};
}
#else
#error "no correctly rounded conversion of doubles to text and back"
#endif

// Checks the shape [sign] digits [sep digits] [(E|e) [sign] digits], with at least
// one digit in the mantissa, and rewrites it with "." for the C++ parser.
std::optional<std::string> normalisedNumber(std::string_view s, NumberFormat fmt) {
  std::string out;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
  size_t mantissaDigits = 0;
  while (i < s.size() && isDigit(s[i])) {
    out += s[i++];
    ++mantissaDigits;
  }
  if (i < s.size() && (s[i] == fmt.decimal || (fmt.pointToo && s[i] == '.'))) {
    out += '.';
    ++i;
    while (i < s.size() && isDigit(s[i])) {
      out += s[i++];
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    out += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) {
      out += s[i++];
      ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  return out;
}

// Whether the magnitude of a number in the normalised form is below 1, decided
// from its digits alone: the power of ten of the first non-zero mantissa digit
// plus the exponent. Used only for values out of the doubles' range, which lie
// far above 1 or far below it, so no conversion of the process locale enters.
bool belowOne(std::string_view norm) {
  const size_t e = std::min(norm.find('e'), norm.size());
  std::string_view mantissa = norm.substr(0, e);
  if (!mantissa.empty() && (mantissa[0] == '+' || mantissa[0] == '-')) mantissa.remove_prefix(1);
  const long intDigits = static_cast<long>(std::min(mantissa.find('.'), mantissa.size()));
  long power = intDigits;  // of the digit before the next one
  long first = 0;
  bool found = false;
  for (char c : mantissa) {
    if (c == '.') continue;
    --power;
    if (c != '0') {
      first = power;
      found = true;
      break;
    }
  }
  if (!found) return true;
  long exponent = 0;
  if (e < norm.size()) {
    size_t j = e + 1;
    const bool negative = norm[j] == '-';
    if (norm[j] == '+' || norm[j] == '-') ++j;
    for (; j < norm.size(); ++j) exponent = std::min(exponent * 10 + (norm[j] - '0'), 1000000000L);
    if (negative) exponent = -exponent;
  }
  return first + exponent < 0;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text, NumberFormat fmt) {
  if (text.size() > kMaxNumberTextLength) return std::nullopt;
  auto norm = normalisedNumber(trimBlanks(text), fmt);
  if (!norm) return std::nullopt;
  const char* first = norm->data();
  if (*first == '+') ++first;
  double v = 0;
  auto [ptr, ec] = doubleFromChars(first, norm->data() + norm->size(), v);
  if (ec == std::errc::result_out_of_range) {
    // A magnitude beyond the doubles does not convert; an underflow reads as 0.
    if (!belowOne(*norm)) return std::nullopt;
    return first[0] == '-' ? -0.0 : 0.0;
  }
  if (ec != std::errc() || ptr != norm->data() + norm->size()) return std::nullopt;
  return v;
}

double readNumber(std::string_view text, NumberFormat fmt) {
  auto v = parseNumber(text, fmt);
  if (!v) throw Fault(FaultKind::Conversion, "text does not convert to a number");
  return *v;
}

int16_t readInt16(std::string_view text, NumberFormat fmt) { return toInt16(readNumber(text, fmt)); }

int16_t toInt16(double v) {
  double r = std::nearbyint(v);  // default rounding: half to even
  if (!(r >= -32768.0 && r <= 32767.0)) throw Fault(FaultKind::OutOfRange, "16-bit value out of range");
  return static_cast<int16_t>(r);
}

std::string formatNumber(double v, NumberFormat fmt) { return formatNumber(v, fmt, kFieldDigits); }

std::string formatNumber(double v, NumberFormat fmt, int significant) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  if (v == 0) return "0";
  // `significant` digits: d.ddd…e±x
  char buf[40];
  auto res = scientificChars(buf, buf + sizeof buf, v, significant - 1);
  std::string_view s(buf, res.ptr - buf);
  bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  size_t ePos = s.find('e');
  int exp10 = std::atoi(std::string(s.substr(ePos + 1)).c_str());
  std::string digits;
  for (char c : s.substr(0, ePos))
    if (isDigit(c)) digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exp10 >= significant || exp10 < -5) {
    out += digits[0];
    if (digits.size() > 1) {
      out += fmt.decimal;
      out += digits.substr(1);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
    out += e;
  } else if (exp10 < 0) {
    out += '0';
    out += fmt.decimal;
    out.append(static_cast<size_t>(-exp10 - 1), '0');
    out += digits;
  } else {
    size_t intLen = static_cast<size_t>(exp10) + 1;
    if (digits.size() <= intLen) {
      out += digits;
      out.append(intLen - digits.size(), '0');
    } else {
      out += digits.substr(0, intLen);
      out += fmt.decimal;
      out += digits.substr(intLen);
    }
  }
  return out;
}

}  // namespace kalvo
