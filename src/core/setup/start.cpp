#include "core/setup/start.h"

#include <cmath>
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

constexpr std::string_view kPlaneBelow = "В плоском поле Yn должно быть выше -Rz";
constexpr std::string_view kStartOrder = "Xn должно быть всегда меньше Xk";
constexpr std::string_view kConstBelow = "Вариант плоского поля при Yn <= -Rz не возможен";
constexpr std::string_view kMass3Field = "При наличии m3 предусмотрен только вариант движения  в поле ))var2-";

// A refusal: the start shows its message and ends. Thrown only inside the start.
using Refusal = GuideRefusal;

// Rows 1..26 of the input table, each stored right after its conversion, so a
// failure at row n leaves rows 1..n-1 stored.
void readParameters(Model& m, const Panel& p) {
  auto num = [&](int field) { return Real(readField(p, TextField{field})); };
  m.ExpM = readFieldInt16(p, TextField{21});
  m.ExpQ = readFieldInt16(p, TextField{22});
  m.ExpRz = readFieldInt16(p, TextField{23});
  Real m1 = num(1) * pow10(m.ExpM);
  // Every acceleration is a force over m1: a mass that is 0, or rounds to 0, is
  // no input the model can run with.
  if (m1.v == 0) throw Fault(FaultKind::DivisionByZero, "mass 1 is zero");
  m.m1 = m1.v;
  m.q1 = (num(2) * pow10(m.ExpQ)).v;
  m.m2 = (num(11) * pow10(m.ExpM)).v;
  m.q2 = (num(12) * pow10(m.ExpQ)).v;
  m.Rz = (num(13) * pow10(m.ExpRz)).v;
  m.C1 = num(4).v;
  m.Kj1 = num(5).v;
  m.KRz3 = num(24).v;
  m.VXn = num(7).v;
  m.VYn = num(8).v;
  m.Xn = num(9).v;
  m.Yn = num(10).v;
  m.Xk = num(19).v;
  m.Yk = num(20).v;
  m.X30 = num(30).v;
  m.X40 = num(40).v;
  m.fiK2 = num(41).v;
  m.RX[5] = num(16).v;  // Fx
  m.RY[5] = num(17).v;  // Fy
  m.Kj = num(18).v;
  m.MxInv = (Real(1) / num(29)).v;
  m.MInv = (Real(1) / num(3)).v;
  m.Mt = num(51).v;
}

// Rows 27..29: step and the two intervals, at least 1.
void readStepping(Model& m, const Panel& p) {
  m.Dt = readField(p, TextField{54});
  m.NCg = readFieldInt16(p, TextField{55});
  if (m.NCg < 1) m.NCg = 1;
  m.NCf = readFieldInt16(p, TextField{57});
  if (m.NCf < 1) m.NCf = 1;
}

void placeAtStartPoint(Model& m) {
  for (int i = 1; i <= 5; ++i) {
    m.Sv[i] = m.Xn;
    m.Sv[i + 5] = m.Yn;
    m.Sv[i + 10] = 0;
    m.Sv[i + 15] = 0;
    m.Xprev[i] = m.Xn;
    m.Yprev[i] = m.Yn;
    m.Excluded[i] = 0;
  }
}

void setUpGuides(Model& m, Panel& p) {
  if (p.checked(CheckBox{1})) SetUpLine(m);
  if (p.checked(CheckBox{2})) SetUpCycloid(m, p);
  if (p.checked(CheckBox{3})) SetUpParabola(m, p);
  if (p.checked(CheckBox{4})) SetUpArc(m, p);
}

// Normalisation: every law gives, at the distance Rz from the centre of mass 2,
// the inverse-square force of the point mass m2 with point charge q2. Then the
// attraction at the start point.
void normaliseField(Model& m, const Panel& p) {
  m.KFq = 0;
  m.KFm = 0;
  Real Rz = m.Rz;
  m.LRy = (Real(m.Yn) + Rz).v;
  m.LRx = p.selected(OptionButton{5}) ? 0 : m.Xn;
  m.LRn = sqrt(Real(m.LRx) * m.LRx + Real(m.LRy) * m.LRy).v;
  m.FqZ = (-Real(m.Kcoul) * m.q1 * m.q2 / Rz / Rz).v;
  m.FmZ = (Real(m.m1) * m.m2 * m.Ggrav / Rz / Rz).v;
  m.Fqn = m.FqZ;
  m.Fmn = m.FmZ;
  bool constLaw = p.selected(OptionButton{16});
  bool aboveCentre = (Real(m.Yn) / Rz + 1).v > 0.01;
  if (constLaw && aboveCentre) return;  // const keeps the zero-level forces everywhere
  if (constLaw) throw Refusal{kConstBelow};
  Real r = m.LRn;
  bool degree1 = p.selected(OptionButton{10});
  bool falling = p.selected(OptionButton{19});
  if (degree1 && falling) {
    m.KFq = (Real(m.FqZ) * Rz).v;
    m.KFm = (Real(m.FmZ) * Rz).v;
    m.Fqn = (Real(m.KFq) / r).v;
    m.Fmn = (Real(m.KFm) / r).v;
  } else if (degree1) {
    m.KFq = (Real(m.FqZ) / Rz).v;
    m.KFm = (Real(m.FmZ) / Rz).v;
    m.Fqn = (Real(m.KFq) * r).v;
    m.Fmn = (Real(m.KFm) * r).v;
  } else if (falling) {
    m.Fqn = (-Real(m.Kcoul) * m.q1 * m.q2 / r / r).v;
    m.Fmn = (Real(m.m1) * m.m2 * m.Ggrav / r / r).v;
  } else {
    m.KFq = (Real(m.FqZ) / Rz / Rz).v;
    m.KFm = (Real(m.FmZ) / Rz / Rz).v;
    m.Fqn = (r * (Real(m.KFq) * r)).v;
    m.Fmn = (r * (Real(m.KFm) * r)).v;
  }
}

// The field force at the start point, pointing at the centre of mass 2 (vertical
// in the plane field), and mass 3's force on top while it is switched on.
void startPointForce(Model& m, const Panel& p) {
  Components c = pullComponents(m, (Real(m.Fqn) + m.Fmn).v, m.LRx, m.LRy);
  m.fiFn = m.fiF;
  m.FXf = c.X;
  m.FYf = c.Y;
  if (!p.checked(CheckBox{17})) return;
  FieldAt f3 = Mass3Force(m, m.Xn, m.Yn);
  m.FX3n = f3.FX;
  m.FY3n = f3.FY;
  m.FXf = (Real(m.FXf) + m.FX3n).v;
  m.FYf = (Real(m.FYf) + m.FY3n).v;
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
    for (PerTraj* a : {&m.Tk, &m.EKj, &m.Ej1, &m.EC1, &m.Eq, &m.Em, &m.Lt, &m.Lmax, &m.IndDiv,
                       &m.ImVt, &m.ImVl, &m.IndmV, &m.ImVtk, &m.ImVlk, &m.ITmUt, &m.ITmUl, &m.IndTmU,
                       &m.ITmUtk, &m.ITmUlk, &m.ITpUt, &m.ITpUl, &m.IndTpU, &m.ITpUtk, &m.ITpUlk,
                       &m.ITt, &m.ITl, &m.IndT, &m.ITtk, &m.ITlk, &m.Dev, &m.DevPrev, &m.VR1, &m.Xka,
                       &m.Yka})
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
    double phi, x0, y0;
  };
  const Guide normalGuides[] = {{1, m.fi1, m.Xn, m.Yn}, {2, m.fiT2, m.Xn2, m.Yn2}, {3, m.fi3, m.Xn, m.Yn}};
  Real C1 = m.C1;
  for (const Guide& g : normalGuides) {
    if (!TakesPart(m, p, g.i)) continue;
    int i = g.i;
    m.FX[i] = (Real(m.FXf) + m.RX[5]).v;
    m.FY[i] = (Real(m.FYf) + m.RY[5]).v;
    Real phi = g.phi;
    m.Dev[i] = ((cos(phi) * m.FY[i] - sin(phi) * m.FX[i]) / C1).v;
    m.Sv[i] = (Real(g.x0) - sin(phi) * m.Dev[i]).v;
    m.Sv[i + 5] = (Real(g.y0) + cos(phi) * m.Dev[i]).v;
    m.DevPrev[i] = i == 2 ? -m.Dev[i] : std::fabs(m.Dev[i]);
    m.Sv[i + 10] = m.VXn;
    m.Sv[i + 15] = m.VYn;
    m.EC1[i] = (C1 * m.Dev[i] * m.Dev[i] / 2).v;
  }
  if (TakesPart(m, p, 4)) {
    m.FX[4] = (Real(m.FXf) + m.RX[5]).v;
    m.FY[4] = (Real(m.FYf) + m.RY[5]).v;
    Real phi = m.fiN4;
    m.Fc4 = (Real(m.m1) * m.V0 * m.V0 / m.R4).v;
    m.Dev[4] = ((cos(phi) * m.FX[4] + sin(phi) * m.FY[4] + m.Fc4) / C1).v;
    m.Sv[4] = (Real(m.Xn) + cos(phi) * m.Dev[4]).v;
    m.Sv[9] = (Real(m.Yn) + sin(phi) * m.Dev[4]).v;
    m.DevPrev[4] = m.Dev[4];
    m.Sv[14] = m.VXn;
    m.Sv[19] = m.VYn;
    m.EC1[4] = (C1 * m.Dev[4] * m.Dev[4] / 2).v;
  }
  if (p.checked(CheckBox{5})) {
    m.Sv[5] = m.Xn;
    m.Sv[10] = m.Yn;
    m.Sv[15] = m.VXn;
    m.Sv[20] = m.VYn;
  }
}

// Potential and total energies at the start, for every trajectory.
void startEnergies(Model& m, const Panel& p) {
  bool plane = p.selected(OptionButton{5});
  for (int i = 1; i <= 5; ++i) {
    m.LRx = plane ? 0 : m.Sv[i];
    m.LRy = (Real(m.Sv[i + 5]) + m.Rz).v;
    m.LR[i] = sqrt(Real(m.LRx) * m.LRx + Real(m.LRy) * m.LRy).v;
    FieldEnergyStart(m, p, i, m.LR[i]);
    m.E0[i] = (Real(m.Ev0) + m.Em0[i] + m.Eq0[i] + m.EC1[i]).v;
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
  if (!p.checked(CheckBox{17})) return;
  if (p.selected(OptionButton{5}) || p.selected(OptionButton{16}) || p.selected(OptionButton{10}) ||
      p.selected(OptionButton{18}))
    throw Refusal{kMass3Field};
  Real Rz = m.Rz, KRz3 = m.KRz3, Xn = m.Xn, Yn = m.Yn, one = 1;
  m.Rz2 = (sqrt(Rz * Rz + Rz * (Rz * KRz3 * KRz3)) / 2).v;
  m.Rz3 = m.Rz2;
  Real d2 = sqrt(Xn * Xn + (Rz + Yn) * (Rz + Yn));
  for (int i = 1; i <= 5; ++i) {
    m.Eq0[i] = (-Real(m.Kcoul) * m.q1 * m.q2 * (one / m.Rz2 - one / d2)).v;
    m.Em0[i] = (Real(m.Ggrav) * m.m1 * m.m2 * (one / m.Rz2 - one / d2)).v;
  }
  Real d3 = sqrt((KRz3 * Rz - Xn) * (KRz3 * Rz - Xn) + Yn * Yn);
  for (int i = 1; i <= 5; ++i) {
    m.Eq0[i] = (Real(m.Eq0[i]) - Real(m.Kcoul) * m.q1 * m.q3 * (one / m.Rz3 - one / d3)).v;
    m.Em0[i] = (Real(m.Ggrav) * m.m1 * m.m3 * (one / m.Rz3 - one / d3) + m.Em0[i]).v;
    m.E0[i] = (Real(m.Ev0) + m.Em0[i] + m.Eq0[i] + m.EC1[i]).v;
  }
}

// The header goes to the data file at every real start, "File" on or off. When the
// file cannot be written the user is told which file and why; a run that is to be
// logged is then refused, one without records runs all the same.
bool appendHeader(const Model& m, Panel& p) {
  try {
    AppendDataLine(p, HeaderRecord(m, p.numberFormat()));
    return true;
  } catch (const DataFileFailure& f) {
    const bool logged = p.checked(CheckBox{6});
    if (logged) p.setTimer(false);
    p.message(f.message());
    return !logged;
  }
}

void runStart(Model& m, Panel& p, bool realStart) {
  readParameters(m, p);
  m.m3 = m.m2;
  m.q3 = m.q2;
  if (!p.checked(CheckBox{17})) {
    m.m3 = 0;
    m.q3 = 0;
  }
  if (-m.Rz >= m.Yn && !p.selected(OptionButton{6})) throw Refusal{kPlaneBelow};
  if (m.Xn >= m.Xk) throw Refusal{kStartOrder};
  if (m.GraphsCleared != 1) {
    DrawViewGrid(p);
    DrawOscGrid(p);
  }
  readStepping(m, p);
  placeAtStartPoint(m);
  setUpGuides(m, p);
  normaliseField(m, p);
  startPointForce(m, p);
  resetRun(m);
  m.V0 = sqrt(Real(m.VXn) * m.VXn + Real(m.VYn) * m.VYn).v;
  m.Ev0 = (Real(m.m1) * m.V0 * m.V0 / 2).v;
  placeOnGuides(m, p);
  startEnergies(m, p);
  twoBodyStartEnergies(m, p);
  DrawBodies(m, p);
  if (!realStart) return;  // a preview's start ends here
  if (!appendHeader(m, p)) return;
  p.setTimer(true);
  p.runStarted();
}

}  // namespace

// A start that ends early may have left the trajectories at the start point with
// the measurements of the run before, or parameters half read: a run going on
// stops before the message, so it never steps on from such a state. A refusal
// in a preview leaves the run alone, as the preview works on a copy of the model.
void StartExperiment(Model& m, Panel& p) {
  const bool realStart = m.StartMode == 1;
  try {
    runStart(m, p, realStart);
  } catch (const Refusal& r) {
    if (realStart) p.setTimer(false);
    p.message(r.text);
  } catch (const Fault&) {
    StopWithMessage(p, kBadInput);
  }
  m.StartMode = 1;
}

}  // namespace kalvo
