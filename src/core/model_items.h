#pragma once
// Every item of the model object under its own name, for the runner's output and
// for studies that pick items by name; the runner also lists the integrator's.
// The visitor gets (name, item): a number as the double it holds, 16- and 32-bit
// integers, and the 1-based arrays as they are (their elements convert with
// static_cast<double>).
#include "core/integration/integrator_state.h"
#include "core/model.h"

namespace kalvo {

// In the order kalvo-batch has always listed them: the state Sv, the
// integrator's vectors, the time T and the integrator's Tst side by side.
// (The lists are laid out by hand: the formatter does not settle on macros.)
// clang-format off
#define KALVO_MODEL_ITEMS_UP_TO_SV(X)                                                                 \
  X(Ggrav) X(Kcoul) X(Pi) X(DfiDiv) X(m1) X(q1) X(m2) X(q2) X(m3) X(q3) X(Rz) X(C1) X(Kj1) X(KRz3)   \
  X(VXn) X(VYn) X(Xn) X(Yn) X(Xk) X(Yk) X(X30) X(X40) X(fiK2) X(Kj) X(MxInv) X(MInv) X(Mt) X(Dt)     \
  X(V0) X(FqZ) X(FmZ) X(KFq) X(KFm) X(Rz2) X(Rz3) X(LRn) X(fiFn) X(Fqn) X(Fmn) X(FX3n) X(FY3n)       \
  X(Ev0) X(Fc4) X(LRx) X(LRy) X(fiF) X(FXf) X(FYf) X(fi1) X(R2) X(X20) X(Y20) X(fiN2) X(Xn2) X(Yn2)  \
  X(fiT2) X(fiKt2) X(X2f) X(Y2f) X(X2p) X(Y2p) X(X2m) X(Y2m) X(Y30) X(K3) X(fi3) X(Y40) X(R4)       \
  X(fiN4) X(fiK4) X(fiA4) X(fiB4) X(fiV1) X(fiV2) X(fiV3) X(fiV4) X(fiV) X(FC1) X(DX) X(DY) X(DXY)   \
  X(Xg) X(Yg) X(Q3) X(Circ3) X(R3) X(YC3) X(fiM2) X(fiC2) X(fi2) X(DXC2) X(DYC2) X(LC2) X(LC) X(Dfi) \
  X(fi4) X(Sv)
#define KALVO_MODEL_ITEMS_AFTER_T(X)                                                                  \
  X(dL) X(Xt) X(Yt) X(VXt) X(VYt)                                                                     \
  X(Vt) X(Xprev) X(Yprev) X(Xs) X(Ys) X(LR) X(Fm) X(Fq) X(LRprev) X(FmPrev) X(FqPrev) X(FX) X(FY)    \
  X(RX) X(RY) X(Dev) X(DevPrev) X(VR1) X(Ev) X(Em) X(Eq) X(EC1) X(Ej1) X(EKj) X(E) X(E0) X(Em0)      \
  X(Eq0) X(Tk) X(Lt) X(Lmax) X(Xka) X(Yka) X(ImVt) X(ITmUt) X(ITt) X(ITpUt) X(ImVl) X(ITmUl) X(ITl)  \
  X(ITpUl) X(ImVtk) X(ITmUtk) X(ITtk) X(ITpUtk) X(ImVlk) X(ITmUlk) X(ITlk) X(ITpUlk) X(IndmV)         \
  X(IndTmU) X(IndT) X(IndTpU) X(IndDiv) X(StepsF) X(Active) X(Excluded) X(ExpM) X(ExpQ) X(ExpRz) X(NCg) X(NCf) \
  X(StepsG) X(StartMode) X(GraphsCleared)
#define KALVO_INTEGRATOR_VECTORS(X) X(DSv) X(Sv0) X(Rk1) X(Rk2) X(Rk3) X(Rk4)
// clang-format on

namespace detail {
inline double& modelItem(Real& x) { return x.v; }
inline const double& modelItem(const Real& x) { return x.v; }
template <class T>
T& modelItem(T& x) {
  return x;
}
}  // namespace detail

#define KALVO_VISIT_ITEM(name) f(#name, detail::modelItem(m.name));
#define KALVO_VISIT_INTEGRATOR_ITEM(name) f(#name, detail::modelItem(rk.name));

template <class M, class F>
void visitModelItems(M& m, F&& f) {
  KALVO_MODEL_ITEMS_UP_TO_SV(KALVO_VISIT_ITEM)
  KALVO_VISIT_ITEM(T)
  KALVO_MODEL_ITEMS_AFTER_T(KALVO_VISIT_ITEM)
}

// The model's items and the integrator's among them, for the runner's output.
template <class M, class I, class F>
void visitModelAndIntegratorItems(M& m, I& rk, F&& f) {
  KALVO_MODEL_ITEMS_UP_TO_SV(KALVO_VISIT_ITEM)
  KALVO_INTEGRATOR_VECTORS(KALVO_VISIT_INTEGRATOR_ITEM)
  KALVO_VISIT_ITEM(T)
  KALVO_VISIT_INTEGRATOR_ITEM(Tst)
  KALVO_MODEL_ITEMS_AFTER_T(KALVO_VISIT_ITEM)
}

#undef KALVO_VISIT_INTEGRATOR_ITEM
#undef KALVO_VISIT_ITEM

}  // namespace kalvo
