#pragma once
// The one model object: every parameter, constant, guide value, field constant,
// the state being integrated and the per-trajectory measurements, as plain data under
// the program's own physics names. All items are 0 at creation; the window's load
// step sets the constants. Units are SI; angles in radians. Every real item is a
// checked Real, so a formula on the model is checked in every operation.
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

using PerTraj = std::array<Real, 6>;
using StateVec = std::array<Real, 21>;
using PerTraj16 = std::array<int16_t, 6>;

constexpr Real& X(StateVec& s, int i) { return s[i]; }
constexpr Real& Y(StateVec& s, int i) { return s[i + 5]; }
constexpr Real& VX(StateVec& s, int i) { return s[i + 10]; }
constexpr Real& VY(StateVec& s, int i) { return s[i + 15]; }
constexpr const Real& X(const StateVec& s, int i) { return s[i]; }
constexpr const Real& Y(const StateVec& s, int i) { return s[i + 5]; }
constexpr const Real& VX(const StateVec& s, int i) { return s[i + 10]; }
constexpr const Real& VY(const StateVec& s, int i) { return s[i + 15]; }

// Sine, cosine and tangent of the line's inclination fi1, formed with it by the
// start (those of the angle 0 before), so that the line's evaluations, four a
// step, do not form them anew. Not an item of the model's list: fi1 is.
struct LineTrigonometry {
  Real sinFi1 = 0, cosFi1 = 1, tanFi1 = 0;
};

struct Model {
  // ---- constants ----
  Real Ggrav = 0;   // gravitational constant, N·m²/kg² (10^-12·66.7)
  Real Kcoul = 0;   // Coulomb constant, N·m²/C²
  Real Pi = 0;      // the ten-digit pi every angle is formed with
  Real DfiDiv = 0;  // divisor of the cycloid search accuracy Dfi = 2/DfiDiv

  // ---- parameters read by the start ----
  Real m1 = 0;    // mass of the moving body, kg
  Real q1 = 0;    // its charge, C
  Real m2 = 0;    // mass of the fixed body, kg
  Real q2 = 0;    // its charge, C
  Real m3 = 0;    // mass of the third body (m2 while "m3, q3" is on), kg
  Real q3 = 0;    // its charge, C
  Real Rz = 0;    // distance from the centre of mass 2 to the zero level, m
  Real C1 = 0;    // stiffness of mass 1 against its guide, N/m
  Real Kj1 = 0;   // internal viscous friction of mass 1, N·s/m
  Real KRz3 = 0;  // abscissa of mass 3 in units of Rz
  Real VXn = 0;   // start velocity, m/s
  Real VYn = 0;
  Real Xn = 0;  // start point, m
  Real Yn = 0;
  Real Xk = 0;  // end point and arrival condition, m
  Real Yk = 0;
  Real X30 = 0;    // parabola vertex abscissa, m
  Real X40 = 0;    // arc centre abscissa, m
  Real fiK2 = 0;   // cycloid end rolling angle, rad
  Real Kj = 0;     // external viscous friction, N·s/m
  Real MxInv = 0;  // 1/Mx: trajectory view, cm per m
  Real MInv = 0;   // 1/M: oscillogram value scale, cm per unit
  Real Mt = 0;     // oscillogram time scale, s/cm
  Real Dt = 0;     // integration step, s
  Real V0 = 0;     // start speed, m/s

  // ---- field constants, fixed for a run ----
  Real FqZ = 0;  // electrostatic attraction at the zero level, N
  Real FmZ = 0;  // gravitational attraction at the zero level, N
  Real KFq = 0;  // coefficients of the var laws
  Real KFm = 0;
  Real Rz2 = 0;  // zero-level distance from mass 2, m
  Real Rz3 = 0;  // zero-level distance from mass 3, m

  // ---- quantities of the start ----
  Real LRn = 0;   // distance of the start point from the attracting centre, m
  Real fiFn = 0;  // direction angle of the field force at the start point, rad
  Real Fqn = 0;   // electrostatic and gravitational force at the start point, N
  Real Fmn = 0;
  Real FX3n = 0;  // force of mass 3 at the start point, N
  Real FY3n = 0;
  Real Ev0 = 0;  // kinetic energy at the start, J
  Real Fc4 = 0;  // centripetal force on the arc at the start, N

  // ---- shared work values of the field model ----
  Real LRx = 0;  // vector from the attracting centre to mass 1, m
  Real LRy = 0;
  Real fiF = 0;  // direction angle of the field force, rad
  Real FXf = 0;  // field force components, N
  Real FYf = 0;

  // ---- guide geometry ----
  Real fi1 = 0;  // line inclination, rad
  Real R2 = 0;   // cycloid generating circle radius, m
  Real X20 = 0;  // cycloid cusp; Y20 is the rolling line, m
  Real Y20 = 0;
  Real fiN2 = 0;  // cycloid start rolling angle, rad
  Real Xn2 = 0;   // cycloid's own start point, m
  Real Yn2 = 0;
  Real fiT2 = 0;   // cycloid tangent inclination (start, then at mass 1), rad
  Real fiKt2 = 0;  // trial end angle of the standard fit, rad
  Real X2f = 0;    // cycloid trial / curve point, m
  Real Y2f = 0;
  Real X2p = 0;  // cycloid point a little further along, m
  Real Y2p = 0;
  Real X2m = 0;  // cycloid point a little back, m
  Real Y2m = 0;
  Real Y30 = 0;   // parabola vertex ordinate, m
  Real K3 = 0;    // parabola coefficient, 1/m
  Real fi3 = 0;   // parabola inclination (start, then local guide line), rad
  Real Y40 = 0;   // arc centre ordinate, m
  Real R4 = 0;    // arc radius, m
  Real fiN4 = 0;  // polar angle of the start point seen from the arc centre, rad
  Real fiK4 = 0;  // polar angle of the end point, rad
  Real fiA4 = 0;  // arc drawn counter-clockwise from fiA4 to fiB4, rad
  Real fiB4 = 0;
  Real fiV1 = 0;  // start inclinations for the initial speed button, rad
  Real fiV2 = 0;
  Real fiV3 = 0;
  Real fiV4 = 0;
  Real fiV = 0;  // inclination used for the split of V0, rad

  // ---- guide reaction work values, kept between evaluations ----
  Real FC1 = 0;  // elastic force C1·Dev, N
  Real DX = 0;   // offsets from mass 1 to the guide / centre, m
  Real DY = 0;
  Real DXY = 0;
  Real Xg = 0;     // guide abscissa at the height of mass 1, m
  Real Yg = 0;     // guide ordinate at the abscissa of mass 1, m
  Real Q3 = 0;     // parabola square-root term, m
  Real Circ3 = 0;  // 1 once the vertex circle of the rotated parabola is fixed
  Real R3 = 0;     // vertex circle radius, m
  Real YC3 = 0;    // vertex circle centre ordinate, m
  Real fiM2 = 0;   // cycloid: direction of the ray from mass 1 to the chord middle, rad
  Real fiC2 = 0;   // cycloid: direction of the ray from the curve point, rad
  Real fi2 = 0;    // cycloid: rolling angle of the curve point found, rad
  Real DXC2 = 0;   // cycloid: curve point to chord middle, m
  Real DYC2 = 0;
  Real LC2 = 0;
  Real LC = 0;   // distance from mass 1 to the centre used, m
  Real Dfi = 0;  // cycloid search step, rad
  Real fi4 = 0;  // polar angle of mass 1 about the arc centre, rad

  // ---- state being integrated ----
  StateVec Sv{};  // state vector
  Real T = 0;     // model time, s
  Real dL = 0;    // path increment of the trajectory being measured, m

  // ---- per trajectory ----
  PerTraj Xt{}, Yt{}, VXt{}, VYt{};                    // position m, velocity m/s
  PerTraj Vt{};                                        // speed, m/s
  PerTraj Xprev{}, Yprev{};                            // position at the last measured step, m
  PerTraj Xs{}, Ys{};                                  // position in view centimetres
  PerTraj LR{};                                        // distance used by the field laws, m
  PerTraj Fm{}, Fq{};                                  // attractions, N (positive pulls towards the body)
  PerTraj LRprev{}, FmPrev{}, FqPrev{};                // previous step, degree-1 "--" law
  PerTraj FX{}, FY{};                                  // total force, N
  PerTraj RX{}, RY{};                                  // guide reaction, N; element 5: Fx, Fy
  PerTraj Dev{};                                       // deformation across the guide, m
  PerTraj DevPrev{};                                   // its value at the previous measured step, m
  PerTraj VR1{};                                       // deformation rate, m/s
  PerTraj Ev{}, Em{}, Eq{}, EC1{}, Ej1{}, EKj{}, E{};  // energies, J
  PerTraj E0{}, Em0{}, Eq0{};                          // total and potential energies at the start, J
  PerTraj Tk{};                                        // travel time, 0 = not arrived, s
  PerTraj Lt{};                                        // path so far, m
  PerTraj Lmax{};                                      // path at arrival, m
  PerTraj Xka{}, Yka{};                                // position at arrival, m
  PerTraj ImVt{}, ITmUt{}, ITt{}, ITpUt{};             // running integrals over time
  PerTraj ImVl{}, ITmUl{}, ITl{}, ITpUl{};             // running integrals over path
  PerTraj ImVtk{}, ITmUtk{}, ITtk{}, ITpUtk{};         // their values at arrival
  PerTraj ImVlk{}, ITmUlk{}, ITlk{}, ITpUlk{};
  PerTraj IndmV{}, IndTmU{}, IndT{}, IndTpU{};  // shown indicator values
  PerTraj IndDiv{};                             // divisor of the averages: Tk or Lmax

  LineTrigonometry fi1Trig;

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
  // Last: a mechanics step copies the model up to here (unchecked_physics_step.h).
  LightState light;
};

}  // namespace kalvo
