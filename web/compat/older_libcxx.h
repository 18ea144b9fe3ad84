// web build: emscripten 3.1.6 ships libc++ 13, which lacks a few C++17/20
// pieces the model uses; given here, in libc++'s own namespace, only where they
// are missing. The conversions of doubles go through musl's strtod and printf,
// both correctly rounded, so they give the digits the newer ones give.
#pragma once
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <version>

_LIBCPP_BEGIN_NAMESPACE_STD
#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}
#endif
#if !defined(__cpp_lib_ranges)
namespace ranges {
template <class Range>
constexpr auto max(const Range& r) {
  return *std::max_element(std::begin(r), std::end(r));
}
}  // namespace ranges
#endif
#if _LIBCPP_VERSION < 14000
// A text of decimal digits, point and exponent only (the model checks the form
// first). Out of range, as the newer libraries have it: a magnitude that
// overflows, or one so small that it reads as 0.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  const char* ptr = first + (end - text.c_str());
  if (end == text.c_str()) return {first, errc::invalid_argument};
  if (errno == ERANGE && (std::isinf(v) || v == 0)) return {ptr, errc::result_out_of_range};
  value = v;
  return {ptr, errc()};
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format, int precision) {
  const int n = std::snprintf(first, static_cast<size_t>(last - first), "%.*e", precision, value);
  if (n < 0 || n >= last - first) return {last, errc::value_too_large};
  return {first + n, errc()};
}
#endif
_LIBCPP_END_NAMESPACE_STD
