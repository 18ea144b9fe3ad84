#pragma once
// The transcendental functions of the model, the same to the last bit on every
// platform and CPU: musl's, compiled into the program (kalvo_musl_math), never
// the platform's libm. sqrt, fabs and floor need no such care: IEEE rounds them
// exactly everywhere.

extern "C" {
double kalvo_musl_sin(double);
double kalvo_musl_cos(double);
void kalvo_musl_sincos(double, double*, double*);
double kalvo_musl_tan(double);
double kalvo_musl_atan(double);
double kalvo_musl_pow(double, double);
double kalvo_musl_hypot(double, double);
}

namespace kalvo::pmath {

inline double sin(double x) { return kalvo_musl_sin(x); }
inline double cos(double x) { return kalvo_musl_cos(x); }
// sin and cos of one angle with one argument reduction: the same bits as sin(x)
// and cos(x) (the same kernels on the same reduced argument), for less work.
inline void sincos(double x, double& s, double& c) { kalvo_musl_sincos(x, &s, &c); }
inline double tan(double x) { return kalvo_musl_tan(x); }
inline double atan(double x) { return kalvo_musl_atan(x); }
inline double pow(double x, double y) { return kalvo_musl_pow(x, y); }
inline double hypot(double x, double y) { return kalvo_musl_hypot(x, y); }

}  // namespace kalvo::pmath
