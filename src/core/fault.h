#pragma once
// Arithmetic and conversion faults of the model.
//
// IEEE doubles never trap: x/0 is ±inf, inf·0 is NaN, atan(y/0) is a finite ±π/2.
// The program's operations, however, end at the first faulty operation and show
// their own message. So every fault is detected where it happens and thrown as one
// exception type, caught by the operation that owns the message.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/portable_math.h"

namespace kalvo {

enum class FaultKind { Conversion, DivisionByZero, Overflow, InvalidOperation, OutOfRange, Drawing, File };

class Fault : public std::runtime_error {
 public:
  explicit Fault(FaultKind kind, const char* what = "fault") : std::runtime_error(what), m_kind(kind) {}
  FaultKind kind() const { return m_kind; }

 private:
  FaultKind m_kind;
};

// The fault of a result that is not finite: overflow for ±inf, invalid
// operation for NaN. Out of line, so that the checks stay a compare and a branch.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] inline void notFinite(double v) {
  if (std::isnan(v)) throw Fault(FaultKind::InvalidOperation, "invalid operation");
  throw Fault(FaultKind::Overflow, "overflow");
}

// A finite double, or a Fault. |v| <= DBL_MAX is false for ±inf and for NaN.
inline double finite(double v) {
  if (!(std::fabs(v) <= std::numeric_limits<double>::max())) [[unlikely]]
    notFinite(v);
  return v;
}

// A checked real: every arithmetic result is finite, a division by zero and the
// square root of a negative number are faults. Operands convert from double, so a
// formula with one Real operand is checked throughout; `.v` gives the double back.
// Storing a double is not a check: the model keeps whatever it is given, and the
// next operation on it is checked.
struct Real {
  double v = 0;
  constexpr Real() = default;
  constexpr Real(double x) : v(x) {}  // NOLINT: implicit on purpose, keeps formulas readable
  // For code at the edges that handles numbers of any type (the item visitor's
  // users, JSON); inside the model `.v` says where a number leaves the check.
  constexpr explicit operator double() const { return v; }

  friend Real operator+(Real a, Real b) { return Real(finite(a.v + b.v)); }
  friend Real operator-(Real a, Real b) { return Real(finite(a.v - b.v)); }
  friend Real operator*(Real a, Real b) { return Real(finite(a.v * b.v)); }
  friend Real operator/(Real a, Real b) {
    if (b.v == 0) throw Fault(FaultKind::DivisionByZero, "division by zero");
    return Real(finite(a.v / b.v));
  }
  friend Real operator-(Real a) { return Real(-a.v); }
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
  Real& operator*=(Real b) { return *this = *this * b; }
  Real& operator/=(Real b) { return *this = *this / b; }

  friend bool operator==(Real a, Real b) { return a.v == b.v; }
  friend auto operator<=>(Real a, Real b) { return a.v <=> b.v; }
};

inline Real sqrt(Real x) {
  if (x.v < 0) throw Fault(FaultKind::InvalidOperation, "square root of a negative number");
  return Real(std::sqrt(x.v));
}
inline Real sin(Real x) { return Real(finite(pmath::sin(x.v))); }
inline Real cos(Real x) { return Real(finite(pmath::cos(x.v))); }
// sin(x) and cos(x) at once, checked in that order. Both are finite or both are
// not (x itself is not), so a formula that used the sine first faults where it did.
inline void sincos(Real x, Real& s, Real& c) {
  double sv = 0, cv = 0;
  pmath::sincos(x.v, sv, cv);
  s = Real(finite(sv));
  c = Real(finite(cv));
}
inline Real tan(Real x) { return Real(finite(pmath::tan(x.v))); }
inline Real atan(Real x) { return Real(finite(pmath::atan(x.v))); }
inline Real abs(Real x) { return Real(std::fabs(x.v)); }
// -1, 0 or +1.
inline Real sgn(Real x) { return Real(x.v > 0 ? 1.0 : (x.v < 0 ? -1.0 : 0.0)); }
// 10^e computed in double precision from a 16-bit exponent; overflow is a fault.
inline Real pow10(int e) { return Real(finite(pmath::pow(10.0, e))); }

// The same functions on plain doubles, checking nothing: the numbers of the
// step's unchecked instantiation (integration/unchecked_physics_step.*), where
// the floating-point exception flags tell afterwards whether an operation would
// have been a fault. The same functions of musl, so the same bits as Real's.
inline double sqrt(double x) { return std::sqrt(x); }
inline double sin(double x) { return pmath::sin(x); }
inline double cos(double x) { return pmath::cos(x); }
inline void sincos(double x, double& s, double& c) { pmath::sincos(x, s, c); }
inline double tan(double x) { return pmath::tan(x); }
inline double atan(double x) { return pmath::atan(x); }
inline double abs(double x) { return std::fabs(x); }
inline double sgn(double x) { return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0); }

}  // namespace kalvo
