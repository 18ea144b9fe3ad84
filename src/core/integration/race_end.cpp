/*
 * Judges the end of a race from the stored arrival times, changing nothing.
 */
#include "core/integration/race_end.h"

#include "core/taking_part.h"

namespace kalvo {

bool EveryRacerArrived(const Model& m, const Panel& p) {
  bool anyGuide = false;
  for (int i = 1; i <= 4; ++i) {
    if (!TakesPart(m, p, i)) continue;
    anyGuide = true;
    if (m.Tk[i].v <= 0) return false;  // Tk stays 0 until the arrival
  }
  // With guides 1 and 3 at Tk 2.5 and 0, the loop has already returned false.
  if (anyGuide) return true;
  return TakesPart(m, p, 5) && m.Tk[5].v > 0;
}

}  // namespace kalvo
