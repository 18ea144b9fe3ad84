#pragma once
// The one model object: every parameter, constant, guide value, field constant,
// the state being integrated and the per-trajectory measurements, as plain data under
// the program's own physics names. All items are 0 at creation; the window's load
// step sets the constants. Units are SI; angles in radians.
//
// The model is written once over its number type R. The program's Model holds
// checked Reals, so a formula on it is checked in every operation; the step's
// unchecked instantiation (integration/unchecked_physics_step.*) computes on a
// ModelOf<double>, the same items in the same places.
//
// Per-trajectory arrays are indexed by the trajectory number i = 1..5
// (1 line, 2 cycloid, 3 parabola, 4 arc, 5 free motion); element 0 is unused.
// The state vector Sv is indexed 1..20:
// X(i) = Sv[i], Y(i) = Sv[i+5], VX(i) = Sv[i+10], VY(i) = Sv[i+15] (the accessors
// below; the integrator's own vectors, integration/integrator_state.h, are packed
// the same way).
#include <array>
#include <cstdint>

#include "core/fault.h"
#include "core/light/light_state.h"

namespace kalvo {

template <class R>
using PerTrajOf = std::array<R, 6>;
template <class R>
using StateVecOf = std::array<R, 21>;
using PerTraj = PerTrajOf<Real>;
using StateVec = StateVecOf<Real>;
using PerTraj16 = std::array<int16_t, 6>;

template <class R>
constexpr R& X(StateVecOf<R>& s, int i) {
  return s[i];
}
template <class R>
constexpr R& Y(StateVecOf<R>& s, int i) {
  return s[i + 5];
}
template <class R>
constexpr R& VX(StateVecOf<R>& s, int i) {
  return s[i + 10];
}
template <class R>
constexpr R& VY(StateVecOf<R>& s, int i) {
  return s[i + 15];
}
template <class R>
constexpr const R& X(const StateVecOf<R>& s, int i) {
  return s[i];
}
template <class R>
constexpr const R& Y(const StateVecOf<R>& s, int i) {
  return s[i + 5];
}
template <class R>
constexpr const R& VX(const StateVecOf<R>& s, int i) {
  return s[i + 10];
}
template <class R>
constexpr const R& VY(const StateVecOf<R>& s, int i) {
  return s[i + 15];
}

// Sine, cosine and tangent of the line's inclination fi1, formed with it by the
// start (those of the angle 0 before), so that the line's evaluations, four a
// step, do not form them anew. Not an item of the model's list: fi1 is.
template <class R>
struct LineTrigonometryOf {
  R sinFi1 = 0, cosFi1 = 1, tanFi1 = 0;
};
using LineTrigonometry = LineTrigonometryOf<Real>;

template <class R>
struct ModelOf {
  // ---- constants ----
  R Ggrav = 0;   // gravitational constant, N·m²/kg² (10^-12·66.7)
  R Kcoul = 0;   // Coulomb constant, N·m²/C²
  R Pi = 0;      // the ten-digit pi every angle is formed with
  R DfiDiv = 0;  // divisor of the cycloid search accuracy Dfi = 2/DfiDiv

  // ---- parameters read by the start ----
  R m1 = 0;    // mass of the moving body, kg
  R q1 = 0;    // its charge, C
  R m2 = 0;    // mass of the fixed body, kg
  R q2 = 0;    // its charge, C
  R m3 = 0;    // mass of the third body (m2 while "m3, q3" is on), kg
  R q3 = 0;    // its charge, C
  R Rz = 0;    // distance from the centre of mass 2 to the zero level, m
  R C1 = 0;    // stiffness of mass 1 against its guide, N/m
  R Kj1 = 0;   // internal viscous friction of mass 1, N·s/m
  R KRz3 = 0;  // abscissa of mass 3 in units of Rz
  R VXn = 0;   // start velocity, m/s
  R VYn = 0;
  R Xn = 0;  // start point, m
  R Yn = 0;
  R Xk = 0;  // end point and arrival condition, m
  R Yk = 0;
  R X30 = 0;    // parabola vertex abscissa, m
  R X40 = 0;    // arc centre abscissa, m
  R fiK2 = 0;   // cycloid end rolling angle, rad
  R Kj = 0;     // external viscous friction, N·s/m
  R MxInv = 0;  // 1/Mx: trajectory view, cm per m
  R MInv = 0;   // 1/M: oscillogram value scale, cm per unit
  R Mt = 0;     // oscillogram time scale, s/cm
  R Dt = 0;     // integration step, s
  R V0 = 0;     // start speed, m/s

  // ---- field constants, fixed for a run ----
  R FqZ = 0;  // electrostatic attraction at the zero level, N
  R FmZ = 0;  // gravitational attraction at the zero level, N
  R KFq = 0;  // coefficients of the var laws
  R KFm = 0;
  R Rz2 = 0;  // zero-level distance from mass 2, m
  R Rz3 = 0;  // zero-level distance from mass 3, m

  // ---- quantities of the start ----
  R LRn = 0;   // distance of the start point from the attracting centre, m
  R fiFn = 0;  // direction angle of the field force at the start point, rad
  R Fqn = 0;   // electrostatic and gravitational force at the start point, N
  R Fmn = 0;
  R FX3n = 0;  // force of mass 3 at the start point, N
  R FY3n = 0;
  R Ev0 = 0;  // kinetic energy at the start, J
  R Fc4 = 0;  // centripetal force on the arc at the start, N

  // ---- shared work values of the field model ----
  R LRx = 0;  // vector from the attracting centre to mass 1, m
  R LRy = 0;
  R fiF = 0;  // direction angle of the field force, rad
  R FXf = 0;  // field force components, N
  R FYf = 0;

  // ---- guide geometry ----
  R fi1 = 0;  // line inclination, rad
  R R2 = 0;   // cycloid generating circle radius, m
  R X20 = 0;  // cycloid cusp; Y20 is the rolling line, m
  R Y20 = 0;
  R fiN2 = 0;  // cycloid start rolling angle, rad
  R Xn2 = 0;   // cycloid's own start point, m
  R Yn2 = 0;
  R fiT2 = 0;   // cycloid tangent inclination (start, then at mass 1), rad
  R fiKt2 = 0;  // trial end angle of the standard fit, rad
  R X2f = 0;    // cycloid trial / curve point, m
  R Y2f = 0;
  R X2p = 0;  // cycloid point a little further along, m
  R Y2p = 0;
  R X2m = 0;  // cycloid point a little back, m
  R Y2m = 0;
  R Y30 = 0;   // parabola vertex ordinate, m
  R K3 = 0;    // parabola coefficient, 1/m
  R fi3 = 0;   // parabola inclination (start, then local guide line), rad
  R Y40 = 0;   // arc centre ordinate, m
  R R4 = 0;    // arc radius, m
  R fiN4 = 0;  // polar angle of the start point seen from the arc centre, rad
  R fiK4 = 0;  // polar angle of the end point, rad
  R fiA4 = 0;  // arc drawn counter-clockwise from fiA4 to fiB4, rad
  R fiB4 = 0;
  R fiV1 = 0;  // start inclinations for the initial speed button, rad
  R fiV2 = 0;
  R fiV3 = 0;
  R fiV4 = 0;
  R fiV = 0;  // inclination used for the split of V0, rad

  // ---- guide reaction work values, kept between evaluations ----
  R FC1 = 0;  // elastic force C1·Dev, N
  R DX = 0;   // offsets from mass 1 to the guide / centre, m
  R DY = 0;
  R DXY = 0;
  R Xg = 0;     // guide abscissa at the height of mass 1, m
  R Yg = 0;     // guide ordinate at the abscissa of mass 1, m
  R Q3 = 0;     // parabola square-root term, m
  R Circ3 = 0;  // 1 once the vertex circle of the rotated parabola is fixed
  R R3 = 0;     // vertex circle radius, m
  R YC3 = 0;    // vertex circle centre ordinate, m
  R fiM2 = 0;   // cycloid: direction of the ray from mass 1 to the chord middle, rad
  R fiC2 = 0;   // cycloid: direction of the ray from the curve point, rad
  R fi2 = 0;    // cycloid: rolling angle of the curve point found, rad
  R DXC2 = 0;   // cycloid: curve point to chord middle, m
  R DYC2 = 0;
  R LC2 = 0;
  R LC = 0;   // distance from mass 1 to the centre used, m
  R Dfi = 0;  // cycloid search step, rad
  R fi4 = 0;  // polar angle of mass 1 about the arc centre, rad

  // ---- state being integrated ----
  StateVecOf<R> Sv{};  // state vector
  R T = 0;             // model time, s
  R dL = 0;            // path increment of the trajectory being measured, m

  // ---- per trajectory ----
  PerTrajOf<R> Xt{}, Yt{}, VXt{}, VYt{};                    // position m, velocity m/s
  PerTrajOf<R> Vt{};                                        // speed, m/s
  PerTrajOf<R> Xprev{}, Yprev{};                            // position at the last measured step, m
  PerTrajOf<R> Xs{}, Ys{};                                  // position in view centimetres
  PerTrajOf<R> LR{};                                        // distance used by the field laws, m
  PerTrajOf<R> Fm{}, Fq{};                                  // attractions, N (positive pulls towards the body)
  PerTrajOf<R> LRprev{}, FmPrev{}, FqPrev{};                // previous step, degree-1 "--" law
  PerTrajOf<R> FX{}, FY{};                                  // total force, N
  PerTrajOf<R> RX{}, RY{};                                  // guide reaction, N; element 5: Fx, Fy
  PerTrajOf<R> Dev{};                                       // deformation across the guide, m
  PerTrajOf<R> DevPrev{};                                   // its value at the previous measured step, m
  PerTrajOf<R> VR1{};                                       // deformation rate, m/s
  PerTrajOf<R> Ev{}, Em{}, Eq{}, EC1{}, Ej1{}, EKj{}, E{};  // energies, J
  PerTrajOf<R> E0{}, Em0{}, Eq0{};                          // total and potential energies at the start, J
  PerTrajOf<R> Tk{};                                        // travel time, 0 = not arrived, s
  PerTrajOf<R> Lt{};                                        // path so far, m
  PerTrajOf<R> Lmax{};                                      // path at arrival, m
  PerTrajOf<R> Xka{}, Yka{};                                // position at arrival, m
  PerTrajOf<R> ImVt{}, ITmUt{}, ITt{}, ITpUt{};             // running integrals over time
  PerTrajOf<R> ImVl{}, ITmUl{}, ITl{}, ITpUl{};             // running integrals over path
  PerTrajOf<R> ImVtk{}, ITmUtk{}, ITtk{}, ITpUtk{};         // their values at arrival
  PerTrajOf<R> ImVlk{}, ITmUlk{}, ITlk{}, ITpUlk{};
  PerTrajOf<R> IndmV{}, IndTmU{}, IndT{}, IndTpU{};  // shown indicator values
  PerTrajOf<R> IndDiv{};                             // divisor of the averages: Tk or Lmax

  LineTrigonometryOf<R> fi1Trig;

  // ---- integers ----
  int32_t StepsF = 0;         // steps since the last data-file record (not reset by a start)
  PerTraj16 Active{};         // non-zero while the trajectory moves
  PerTraj16 Excluded{};       // 1: no part in this run, its guide could not be built
  int16_t ExpM = 0;           // power of ten of both masses
  int16_t ExpQ = 0;           // power of ten of both charges
  int16_t ExpRz = 0;          // power of ten of Rz
  int16_t NCg = 0;            // display interval, steps
  int16_t NCf = 0;            // least number of steps between records
  int16_t StepsG = 0;         // steps since the last display step
  int16_t StartMode = 0;      // 1 = real start, 0 = preview
  int16_t GraphsCleared = 0;  // 1 for good after the first "Очистить графики"

  // ---- light experiment ----
  // Last, and checked Reals whatever R is: a mechanics step copies the model
  // up to here (unchecked_physics_step.cpp) and never looks at it.
  LightState light;
};

using Model = ModelOf<Real>;

}  // namespace kalvo
