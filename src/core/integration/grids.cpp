/*
 * Draws straight onto the panel's two pictures; DrawBodies sets no scale itself and relies on the
 * one DrawViewGrid gives the first picture.
 */
#include "core/integration/grids.h"

#include "core/fault.h"

namespace kalvo {

void DrawViewGrid(Panel& p) {
  Surface& s = p.picture1();
  s.setScale(-5, 5, 5, -5);
  for (int k = -10; k <= 10; ++k) {
    double c = k / 2.0;
    s.line(c, -5, c, 5, kGridGrey);
    s.line(-5, c, 5, c, kGridGrey);
  }
  // The axes come after the loop because its k = 0 pass has already drawn grey lines in the same
  // places.
  s.line(-5, 0, 5, 0, kInk);
  s.line(0, -5, 0, 5, kInk);
}

void DrawOscGrid(Panel& p) {
  Surface& s = p.picture2();
  s.setScale(0, 4, 14, -4);
  s.line(0, 0, 14, 0, kGridGrey);
  for (int y : {1, 2, 3, -1, -2, -3}) s.line(0, y, 14, y, kInk);
  for (int x = 2; x <= 12; x += 2) s.line(x, -4, x, 4, kInk);
}

void DrawBodies(const Model& m, Panel& p) {
  Surface& s = p.picture1();
  // Model lengths times MxInv give view units: Rz = 4 with MxInv = 0.5 puts the centre at -2,
  // below the origin.
  Real centreY = -m.Rz * m.MxInv;
  if (p.selected(kPlaneField)) {
    s.line(-5, centreY, 5, centreY, kInk);
    s.circle(0, centreY, 0.2, kInk);
    return;
  }
  s.circle(0, centreY, m.MxInv * m.Rz2, kInk);
  s.circle(0, centreY, 0.2, kInk);
  if (p.checked(kMass3)) {
    Real x3 = m.KRz3 * m.Rz * m.MxInv;
    s.circle(x3, 0, m.MxInv * m.Rz3, kInk);
    s.circle(x3, 0, 0.2, kInk);
  }
}

}  // namespace kalvo
