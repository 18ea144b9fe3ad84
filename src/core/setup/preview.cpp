#include "core/setup/preview.h"

#include "core/dynamics/field.h"
#include "core/fault.h"
#include "core/integration/plots.h"
#include "core/messages.h"
#include "core/setup/start.h"
#include "core/taking_part.h"

namespace kalvo {

namespace {

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr Rgb kBlue = rgb(0, 0, 255);

// Guide curves are drawn as 500 points; the first lies one five-hundredth of the
// way along, the start point itself carries its circle.
constexpr int kCurvePoints = 500;

// A model point in metres, drawn in view centimetres.
void viewPoint(const Model& m, Panel& p, Real x, Real y) { p.picture1().point(x * m.MxInv, y * m.MxInv, kInk); }

// The guide i appears in its trajectory's colour in the window.
Surface::Tint guideTint(int i) { return {Surface::Tint::Colour, OscillogramColour(i)}; }

void drawEndPoints(const Model& m, Panel& p) {
  Real xn = m.Xn * m.MxInv, yn = m.Yn * m.MxInv;
  Real xk = m.Xk * m.MxInv, yk = m.Yk * m.MxInv;
  p.picture1().circle(xn, yn, 0.2, kInk);
  p.picture1().circle(xk, yk, 0.2, kInk);
  if (!p.checked(trajectoryOn(1))) return;
  TintScope tint(p.picture1(), guideTint(1));
  p.picture1().line(xn, yn, xk, yk, kInk);
}

// The cycloid rolled by the circle R2 under the line Y20, cusp at X20.
void cycloidPoint(const Model& m, Panel& p, int k) {
  Real fi = m.fiN2 + (m.fiK2 - m.fiN2) * k / kCurvePoints;
  viewPoint(m, p, (fi - sin(fi)) * m.R2 + m.X20, m.Y20 - (1 - cos(fi)) * m.R2);
}

// The rotated parabola is a function of x, the upright one a function of y.
void parabolaPoint(const Model& m, Panel& p, int k) {
  if (p.checked(kRotatedParabola)) {
    Real x = m.Xn + (m.Xk - m.Xn) * k / kCurvePoints;
    viewPoint(m, p, x, (x - m.X30) * m.K3 * (x - m.X30) + m.Y30);
  } else {
    Real y = m.Yn - (m.Yn - m.Yk) * k / kCurvePoints;
    viewPoint(m, p, (y - m.Y30) * m.K3 * (y - m.Y30) + m.X30, y);
  }
}

void drawGuides(const Model& m, Panel& p) {
  drawEndPoints(m, p);
  for (int k = 1; k <= kCurvePoints; ++k) {
    if (TakesPart(m, p, 2)) {
      TintScope tint(p.picture1(), guideTint(2));
      cycloidPoint(m, p, k);
    }
    if (p.checked(trajectoryOn(3))) {
      TintScope tint(p.picture1(), guideTint(3));
      parabolaPoint(m, p, k);
    }
  }
  if (p.checked(trajectoryOn(4))) {
    Real cx = m.X40 * m.MxInv, cy = m.Y40 * m.MxInv, r = m.R4 * m.MxInv;
    // A negative fiB4 marks the piece that runs from fiB4 + 2·Pi, through the
    // direction 0, to fiA4: that is the piece between the two points the guide
    // runs on, drawn counter-clockwise without a radius.
    Real from = m.fiA4, to = m.fiB4;
    if (to < 0) {
      from = m.fiB4 + m.Pi * 2;
      to = m.fiA4;
    }
    TintScope tint(p.picture1(), guideTint(4));
    p.picture1().arc(cx, cy, r, from, to, kInk);
  }
}

struct FieldAtDistance {
  Real Fe, Fg;  // electrostatic and gravitational force, N
};

// The attractions of the normalised field at the distance r from the centre of
// mass 2 (the height above the plane through it in the plane field), by the law
// of the evaluations. One exception, kept on purpose: the point-body law forms
// the gravitational force here as Ggrav·m1·m2/r², where the evaluations form
// m1·m2·Ggrav/r²; the two products may differ in the last bit.
FieldAtDistance fieldAt(const Model& m, const FieldLaw& law, Real r) {
  Real Fe = ElectrostaticAttraction(m, law, r);
  bool pointBody = !law.constant && law.degree2 && law.falling;
  return {Fe, pointBody ? m.Ggrav * m.m1 * m.m2 / r / r : GravitationalAttraction(m, law, r)};
}

// A force ratio at the height h, drawn from the left edge of the view (ratio 0 at
// x = -5, one per centimetre); ratios above 10 lie beyond the view and are skipped.
void ratioPoint(const Model& m, Panel& p, Real F, Real FZ, Real h, Rgb colour) {
  if (FZ == 0) return;
  Real ratio = abs(F / FZ);
  if (ratio > 10) return;
  p.picture1().point(ratio - 5, h * m.MxInv, colour);
}

// The field strength along the line from the centre of mass 2 through the view's
// upper left corner, from the corner down to the zero level, as the ratio to the
// zero-level force the field is normalised to: red electrostatic, blue gravitational.
void drawFieldStrength(const Model& m, Panel& p) {
  const FieldLaw law = readFieldLaw(p);
  Real Rz = m.Rz;
  Real Xc = -5 / m.MxInv, Yc = 5 / m.MxInv;
  Real cx = law.plane ? Real(0) : Xc;
  Real cy = Yc + Rz;
  Real Lc = sqrt(cx * cx + cy * cy);
  Real a = atan(cx / cy);
  for (int k = 0; k <= 98; ++k) {
    Real r = Rz + (Lc - Rz) * (1 - Real(k) / 98);
    Real x = law.plane ? Real(0) : sin(a) * r;
    Real h = sqrt(r * r - x * x) - Rz;
    FieldAtDistance f = fieldAt(m, law, r);
    ratioPoint(m, p, f.Fe, m.FqZ, h, kRed);
    ratioPoint(m, p, f.Fg, m.FmZ, h, kBlue);
  }
}

}  // namespace

// The preview builds and draws the guides on its own copy of the model, so that
// an experiment running or paused goes on exactly where it was. Of the copy only
// the start inclinations come back, for the initial speed button; the guide
// read-outs are written into the window by the set-ups themselves.
void PreviewTrajectories(Model& m, Panel& p) {
  Model view = m;
  view.StartMode = 0;
  StartExperiment(view, p);  // shows its own refusals; the preview draws in any case
  m.fiV1 = view.fiV1;
  m.fiV2 = view.fiV2;
  m.fiV3 = view.fiV3;
  m.fiV4 = view.fiV4;
  try {
    drawGuides(view, p);
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::ScaleTooSmall);
    return;
  }
  try {
    drawFieldStrength(view, p);
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::FieldCurveFault);
  }
}

}  // namespace kalvo
