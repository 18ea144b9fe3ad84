/*
 * Brings the window and the model's constants to their opening state; the texts and switches can
 * also be reset alone, without touching the model.
 */
#include "core/setup/window_load.h"

#include <algorithm>

namespace kalvo {

void WriteDefaultTexts(Panel& p) {
  for (const auto& d : kDefaultTexts) writeField(p, d.field, d.value);
}

void SelectDefaultSwitches(Panel& p) {
  for (OptionButton o : kDefaultOptions) p.select(o);
  // Goes through every box, not just the listed ones, so others are unticked.
  for (int n = 1; n <= kCheckBoxCount; ++n) {
    const CheckBox c{n};
    p.setChecked(c, std::find(kDefaultChecks.begin(), kDefaultChecks.end(), c) != kDefaultChecks.end());
  }
}

void LoadWindow(Model& m, Panel& p) {
  WriteDefaultTexts(p);

  p.picture1().clear();
  p.picture2().clear();

  SelectDefaultSwitches(p);

  m.StartMode = 1;
  m.GraphsCleared = 0;
  m.Ggrav = 1e-12 * 66.7;  // formed as this product, not the literal 6.67e-11
  m.DfiDiv = 100000;
  m.Pi = 3.141592654;
  m.Kcoul = 9e9;
  p.setTimer(false);
}

}  // namespace kalvo
