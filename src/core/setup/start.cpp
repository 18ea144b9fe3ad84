#include "core/setup/start.h"

#include <cmath>
#include <iterator>
#include <string>

#include "core/dynamics/field.h"
#include "core/fault.h"
#include "core/messages.h"
#include "core/integration/data_file.h"
#include "core/integration/grids.h"
#include "core/setup/guides.h"
#include "core/taking_part.h"

namespace kalvo {

namespace {

// A refusal: the start shows its message and ends. Thrown only inside the start.
using Refusal = GuideRefusal;

// Rows 1..26 of the input table, each stored right after its conversion, so a
// failure at row n leaves rows 1..n-1 stored.
void readParameters(Model& m, const Panel& p) {
  auto num = [&](TextField t) { return Real(readField(p, t)); };
  m.ExpM = readFieldInt16(p, field::ExpM);
  m.ExpQ = readFieldInt16(p, field::ExpQ);
  m.ExpRz = readFieldInt16(p, field::ExpRz);
  Real m1 = num(field::m1) * pow10(m.ExpM);
  // Every acceleration is a force over m1: a mass that is 0, or rounds to 0, is
  // no input the model can run with.
  if (m1 == 0) throw Fault(FaultKind::DivisionByZero, "mass 1 is zero");
  m.m1 = m1;
  m.q1 = num(field::q1) * pow10(m.ExpQ);
  m.m2 = num(field::m2) * pow10(m.ExpM);
  m.q2 = num(field::q2) * pow10(m.ExpQ);
  m.Rz = num(field::Rz) * pow10(m.ExpRz);
  m.C1 = num(field::C1);
  m.Kj1 = num(field::Kj1);
  m.KRz3 = num(field::KRz3);
  m.VXn = num(field::VXn);
  m.VYn = num(field::VYn);
  m.Xn = num(field::Xn);
  m.Yn = num(field::Yn);
  m.Xk = num(field::Xk);
  m.Yk = num(field::Yk);
  m.X30 = num(field::X30);
  m.X40 = num(field::X40);
  m.fiK2 = Real(readEndAngle(p));  // Text41 as last given, not its Y read-out
  m.RX[5] = num(field::Fx);
  m.RY[5] = num(field::Fy);
  m.Kj = num(field::Kj);
  m.MxInv = 1 / num(field::Mx);
  m.MInv = 1 / num(field::M);
  m.Mt = num(field::Mt);
}

// Rows 27..29: step and the two intervals, at least 1.
void readStepping(Model& m, const Panel& p) {
  m.Dt = readField(p, field::Dt);
  m.NCg = readFieldInt16(p, field::NCg);
  if (m.NCg < 1) m.NCg = 1;
  m.NCf = readFieldInt16(p, field::NCf);
  if (m.NCf < 1) m.NCf = 1;
}

void placeAtStartPoint(Model& m) {
  for (int i = 1; i <= 5; ++i) {
    X(m.Sv, i) = m.Xn;
    Y(m.Sv, i) = m.Yn;
    VX(m.Sv, i) = 0;
    VY(m.Sv, i) = 0;
    m.Xprev[i] = m.Xn;
    m.Yprev[i] = m.Yn;
    m.Excluded[i] = 0;
  }
}

void setUpGuides(Model& m, Panel& p) {
  if (p.checked(trajectoryOn(1))) SetUpLine(m);
  if (p.checked(trajectoryOn(2))) SetUpCycloid(m, p);
  if (p.checked(trajectoryOn(3))) SetUpParabola(m, p);
  if (p.checked(trajectoryOn(4))) SetUpArc(m, p);
}

// Normalisation: every law gives, at the distance Rz from the centre of mass 2,
// the inverse-square force of the point mass m2 with point charge q2; then the
// attraction at the start point. These are FieldConstants and the evaluations'
// attraction, taken apart to keep the start's order: the coefficients are
// cleared first, so a start that ends early (a fault, the const refusal) leaves
// none of the run before, and each value is stored as soon as it is known.
void normaliseField(Model& m, const FieldLaw& law) {
  m.KFq = 0;
  m.KFm = 0;
  m.LRy = m.Yn + m.Rz;
  m.LRx = law.plane ? Real(0) : m.Xn;
  m.LRn = sqrt(m.LRx * m.LRx + m.LRy * m.LRy);
  ZeroLevelForces(m);
  m.Fqn = m.FqZ;
  m.Fmn = m.FmZ;
  bool aboveCentre = m.Yn / m.Rz + 1 > 0.01;
  if (law.constant && aboveCentre) return;  // const keeps the zero-level forces everywhere
  if (law.constant) throw Refusal{MessageId::ConstBelow};
  LawCoefficients(m, law);
  m.Fqn = ElectrostaticAttraction(m, law, m.LRn);
  m.Fmn = GravitationalAttraction(m, law, m.LRn);
}

// The field force at the start point, pointing at the centre of mass 2 (vertical
// in the plane field), and mass 3's force on top while it is switched on.
void startPointForce(Model& m, const Panel& p) {
  Components c = PullComponents(m, m.Fqn + m.Fmn, m.LRx, m.LRy);
  m.fiFn = m.fiF;
  m.FXf = c.X;
  m.FYf = c.Y;
  if (!p.checked(kMass3)) return;
  FieldAt f3 = Mass3Force(m, m.Xn, m.Yn);
  m.FX3n = f3.FX;
  m.FY3n = f3.FY;
  m.FXf += m.FX3n;
  m.FYf += m.FY3n;
}

void resetRun(Model& m) {
  m.T = 0;
  m.StepsG = 1;
  m.Circ3 = 0;
  m.Rz2 = m.Rz;
  m.Rz3 = m.Rz;
  for (int i = 1; i <= 5; ++i) {
    m.Active[i] = 1;
    m.LR[i] = m.Rz;
    for (PerTraj* a : {&m.Tk,     &m.EKj,   &m.Ej1,   &m.EC1,     &m.Eq,     &m.Em,     &m.Lt,    &m.Lmax,   &m.IndDiv,
                       &m.ImVt,   &m.ImVl,  &m.IndmV, &m.ImVtk,   &m.ImVlk,  &m.ITmUt,  &m.ITmUl, &m.IndTmU, &m.ITmUtk,
                       &m.ITmUlk, &m.ITpUt, &m.ITpUl, &m.IndTpU,  &m.ITpUtk, &m.ITpUlk, &m.ITt,   &m.ITl,    &m.IndT,
                       &m.ITtk,   &m.ITlk,  &m.Dev,   &m.DevPrev, &m.VR1,    &m.Xka,    &m.Yka})
      (*a)[i] = 0;
  }
}

// Mass 1 starts displaced across its guide by the static deformation of the
// elastic constraint under the applied force: the run starts in equilibrium
// across the guide. Line, cycloid, parabola along the normal (−sin φ, cos φ); the
// arc radially, including the centripetal force of the start speed.
void placeOnGuides(Model& m, const Panel& p) {
  struct Guide {
    int i;
    Real phi, x0, y0;
  };
  const Guide normalGuides[] = {{1, m.fi1, m.Xn, m.Yn}, {2, m.fiT2, m.Xn2, m.Yn2}, {3, m.fi3, m.Xn, m.Yn}};
  Real C1 = m.C1;
  for (const Guide& g : normalGuides) {
    if (!TakesPart(m, p, g.i)) continue;
    int i = g.i;
    m.FX[i] = m.FXf + m.RX[5];
    m.FY[i] = m.FYf + m.RY[5];
    Real phi = g.phi;
    m.Dev[i] = (cos(phi) * m.FY[i] - sin(phi) * m.FX[i]) / C1;
    X(m.Sv, i) = g.x0 - sin(phi) * m.Dev[i];
    Y(m.Sv, i) = g.y0 + cos(phi) * m.Dev[i];
    // The first deformation rate starts from this, and the program starts the
    // cycloid from −Dev but the line and the parabola from |Dev|: keep both.
    m.DevPrev[i] = i == 2 ? -m.Dev[i] : abs(m.Dev[i]);
    VX(m.Sv, i) = m.VXn;
    VY(m.Sv, i) = m.VYn;
    m.EC1[i] = C1 * m.Dev[i] * m.Dev[i] / 2;
  }
  if (TakesPart(m, p, 4)) {
    m.FX[4] = m.FXf + m.RX[5];
    m.FY[4] = m.FYf + m.RY[5];
    Real phi = m.fiN4;
    m.Fc4 = m.m1 * m.V0 * m.V0 / m.R4;
    m.Dev[4] = (cos(phi) * m.FX[4] + sin(phi) * m.FY[4] + m.Fc4) / C1;
    X(m.Sv, 4) = m.Xn + cos(phi) * m.Dev[4];
    Y(m.Sv, 4) = m.Yn + sin(phi) * m.Dev[4];
    m.DevPrev[4] = m.Dev[4];
    VX(m.Sv, 4) = m.VXn;
    VY(m.Sv, 4) = m.VYn;
    m.EC1[4] = C1 * m.Dev[4] * m.Dev[4] / 2;
  }
  if (p.checked(trajectoryOn(5))) {
    X(m.Sv, 5) = m.Xn;
    Y(m.Sv, 5) = m.Yn;
    VX(m.Sv, 5) = m.VXn;
    VY(m.Sv, 5) = m.VYn;
  }
}

// Potential and total energies at the start, for every trajectory.
void startEnergies(Model& m, const FieldLaw& law) {
  for (int i = 1; i <= 5; ++i) {
    m.LRx = law.plane ? Real(0) : X(m.Sv, i);
    m.LRy = Y(m.Sv, i) + m.Rz;
    m.LR[i] = sqrt(m.LRx * m.LRx + m.LRy * m.LRy);
    FieldEnergyStart(m, law, i, m.LR[i]);
    m.E0[i] = m.Ev0 + m.Em0[i] + m.Eq0[i] + m.EC1[i];
    m.LRprev[i] = m.LR[i];
    m.Eq[i] = m.Eq0[i];
    m.Em[i] = m.Em0[i];
    m.FqPrev[i] = m.Fq[i];
    m.FmPrev[i] = m.Fm[i];
  }
}

// With mass 3 the potential energies of both bodies count from the middle between
// them; all five trajectories get those of the start point itself.
void twoBodyStartEnergies(Model& m, const Panel& p) {
  if (!p.checked(kMass3)) return;
  // "))var2-" is tested as none of "плоское", "const", "1", "+" selected, not
  // through the start's law: the two differ for a pair with neither option
  // selected, and each keeps its own test.
  if (p.selected(kPlaneField) || p.selected(kConstLaw) || p.selected(kDegree1) || p.selected(kGrowing))
    throw Refusal{MessageId::Mass3Field};
  Real Rz = m.Rz, KRz3 = m.KRz3, Xn = m.Xn, Yn = m.Yn;
  m.Rz2 = sqrt(Rz * Rz + Rz * (Rz * KRz3 * KRz3)) / 2;
  m.Rz3 = m.Rz2;
  Real d2 = sqrt(Xn * Xn + (Rz + Yn) * (Rz + Yn));
  for (int i = 1; i <= 5; ++i) {
    m.Eq0[i] = -m.Kcoul * m.q1 * m.q2 * (1 / m.Rz2 - 1 / d2);
    m.Em0[i] = m.Ggrav * m.m1 * m.m2 * (1 / m.Rz2 - 1 / d2);
  }
  Real d3 = sqrt((KRz3 * Rz - Xn) * (KRz3 * Rz - Xn) + Yn * Yn);
  for (int i = 1; i <= 5; ++i) {
    m.Eq0[i] -= m.Kcoul * m.q1 * m.q3 * (1 / m.Rz3 - 1 / d3);
    m.Em0[i] += m.Ggrav * m.m1 * m.m3 * (1 / m.Rz3 - 1 / d3);
    m.E0[i] = m.Ev0 + m.Em0[i] + m.Eq0[i] + m.EC1[i];
  }
}

// The header goes to the data file at every real start, "File" on or off. When the
// file cannot be written the user is told which file and why; a run that is to be
// logged is then refused, one without records runs all the same.
bool appendHeader(const Model& m, Panel& p) {
  const bool logged = p.checked(kDataFile);
  try {
    AppendDataLine(p, HeaderRecord(m, p.numberFormat()), logged ? DataGroup::LoggedStart : DataGroup::UnloggedStart);
    return true;
  } catch (const DataFileFailure& f) {
    if (logged) p.setTimer(false);
    p.message(f.message());
    return !logged;
  }
}

// True when the start has run to its end: for a real start, with the header
// written (or not needed) and the timer on.
bool runStart(Model& m, Panel& p, bool realStart) {
  readParameters(m, p);
  m.m3 = m.m2;
  m.q3 = m.q2;
  if (!p.checked(kMass3)) {
    m.m3 = 0;
    m.q3 = 0;
  }
  // The plane field is tested here as "сфера" not selected, by the field law as
  // "плоское" selected. They differ only for a pair with neither selected, and
  // this test stays as it is.
  if (-m.Rz >= m.Yn && !p.selected(kSphereField)) throw Refusal{MessageId::PlaneBelow};
  if (m.Xn >= m.Xk) throw Refusal{MessageId::StartOrder};
  if (m.GraphsCleared != 1) {
    DrawViewGrid(p);
    DrawOscGrid(p);
  }
  readStepping(m, p);
  placeAtStartPoint(m);
  setUpGuides(m, p);
  const FieldLaw law = readStartLaw(p);
  normaliseField(m, law);
  startPointForce(m, p);
  resetRun(m);
  m.V0 = sqrt(m.VXn * m.VXn + m.VYn * m.VYn);
  m.Ev0 = m.m1 * m.V0 * m.V0 / 2;
  placeOnGuides(m, p);
  startEnergies(m, law);
  twoBodyStartEnergies(m, p);
  DrawBodies(m, p);
  if (!realStart) return true;  // a preview's start ends here
  if (!appendHeader(m, p)) return false;
  p.setTimer(true);
  p.runStarted();
  return true;
}

// The read-outs the guide set-ups write, as the window showed them before the start.
constexpr TextField kStartReadouts[] = {field::R2, field::R4, field::K3, field::outX, field::fiK2};

struct ShownReadouts {
  std::string text[std::size(kStartReadouts)];
  std::string endAngle;  // behind the read-out "Y" of the same field
};

ShownReadouts shownReadouts(const Panel& p) {
  ShownReadouts r;
  for (size_t k = 0; k < std::size(kStartReadouts); ++k) r.text[k] = p.text(kStartReadouts[k]);
  r.endAngle = p.endAngleText();
  return r;
}

// The field of fiK2 gets its angle back, then the Y read-out shown over it (a
// number the panel formed itself, so it reads back to the same text).
void showEndAngleAgain(Panel& p, const std::string& shown, const std::string& angle) {
  if (p.text(kEndAngleField) == shown && p.endAngleText() == angle) return;
  p.setText(kEndAngleField, angle);
  if (shown == angle) return;
  try {
    p.setYReadout(readNumber(shown, p.numberFormat()));
  } catch (const Fault&) {
    p.setText(kEndAngleField, shown);  // not a read-out the panel formed: the text as it stood
  }
}

void showAgain(Panel& p, const ShownReadouts& r) {
  for (size_t k = 0; k < std::size(kStartReadouts); ++k) {
    const TextField f = kStartReadouts[k];
    if (f == kEndAngleField)
      showEndAngleAgain(p, r.text[k], r.endAngle);
    else if (p.text(f) != r.text[k])
      p.setText(f, r.text[k]);
  }
}

}  // namespace

// A real start that ends early (a refusal, a fault, a header that cannot be
// written) has changed nothing: the model and the read-outs it wrote come back as
// they were, so "Продолжить" goes on with the run before, and a window that had
// no run still has none. A run going on stops before the message. A preview
// works on a copy of the model and keeps the read-outs it wrote.
void StartExperiment(Model& m, Panel& p) {
  const bool realStart = m.StartMode == 1;
  const Model before = realStart ? m : Model{};
  const ShownReadouts shown = realStart ? shownReadouts(p) : ShownReadouts{};
  bool completed = false;
  try {
    completed = runStart(m, p, realStart);
  } catch (const Refusal& r) {
    if (realStart) p.setTimer(false);
    p.message(r.id);
  } catch (const Fault&) {
    StopWithMessage(p, MessageId::BadInput);
  }
  if (realStart && !completed) {
    m = before;
    showAgain(p, shown);
  }
  m.StartMode = 1;
}

bool HasStarted(const Model& m) { return m.NCg >= 1; }

}  // namespace kalvo
