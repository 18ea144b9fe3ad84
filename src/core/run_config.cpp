/*
 * Turns the window's options and a few model values into plain structs, leaving both model and
 * panel unchanged. ReadRunConfig joins the three readers, and the display options are consulted
 * only on request.
 */
#include "core/run_config.h"

#include "core/controls.h"
#include "core/taking_part.h"

namespace kalvo {

PhysicsConfig ReadPhysicsConfig(const Model& m, const Panel& p) {
  PhysicsConfig c;
  c.law = readFieldLaw(p);
  for (int i = 1; i <= 5; ++i) c.takesPart[i] = TakesPart(m, p, i);
  c.mass3 = p.checked(kMass3);
  c.guides = ReadGuideConstants(m, p);
  // Taken from the model, where the start stored it, not from the text fields.
  c.external = {m.RX[5], m.RY[5]};
  return c;
}

MeasureConfig ReadMeasureConfig(const Panel& p) {
  MeasureConfig c;
  c.energyLaw = readEnergyLaw(p);
  // The first selected of the options wins, as the window has only one.
  if (p.selected(kArrivalXAbove))
    c.end = EndCondition::XAbove;
  else if (p.selected(kArrivalXBelow))
    c.end = EndCondition::XBelow;
  else if (p.selected(kArrivalYAbove))
    c.end = EndCondition::YAbove;
  else
    c.end = EndCondition::YBelow;  // "Y<Yk", also when nothing is selected
  c.overPath = p.selected(kOverPath);
  c.averageMV = p.checked(kIndicatorMV);
  c.averageTmU = p.checked(kIndicatorTmU);
  c.averageT = p.checked(kIndicatorT);
  c.averageTpU = p.checked(kIndicatorTpU);
  return c;
}

DisplayConfig ReadDisplayConfig(const Panel& p) {
  DisplayConfig c;
  // The loop ends once shown leaves 1, so the lowest selected number wins: with 3 and 5 selected
  // it gives 3. With none of 2 to 5 selected, 1 stays.
  for (int i = 2; i <= 5 && c.shown == 1; ++i)
    if (p.selected(trajectoryShown(i))) c.shown = i;
  c.dataFile = p.checked(kDataFile);
  return c;
}

RunConfig ReadRunConfig(const Model& m, const Panel& p, bool displayStep) {
  RunConfig c{ReadPhysicsConfig(m, p), ReadMeasureConfig(p), {}};
  // Otherwise display keeps its defaults, trajectory 1 and no recording, whatever the window
  // shows.
  if (displayStep) c.display = ReadDisplayConfig(p);
  return c;
}

}  // namespace kalvo
