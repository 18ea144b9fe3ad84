#include "io/setup_panel.h"

#include <algorithm>

#include "core/setup/window_load.h"

namespace kalvo {

SetupFile captureSetup(const Panel& p) {
  SetupFile s;
  for (const auto& d : kDefaultTexts) s.texts[d.field.n] = toFileText(p.text(d.field), p.numberFormat());
  s.texts[kEndAngleField.n] = toFileText(p.endAngleText(), p.numberFormat());  // not the Y read-out
  for (int n = 1; n <= kCheckBoxCount; ++n) s.checks[n] = p.checked(CheckBox{n});
  for (int n = 1; n <= kOptionButtonCount; ++n) s.options[n] = p.selected(OptionButton{n});
  return s;
}

namespace {

// The option state after the set-up: its own values over the panel's.
bool selectedAfter(const SetupFile& s, const Panel& p, int n) {
  auto it = s.options.find(n);
  return it != s.options.end() ? it->second : p.selected(OptionButton{n});
}

std::optional<SetupError> checkFrames(const SetupFile& s, const Panel& p) {
  for (const auto& frame : kOptionFrames) {
    int chosen = 0, claimed = 0;
    for (OptionButton o : frame.options) {
      if (o.n == 0) continue;
      auto it = s.options.find(o.n);
      if (it != s.options.end() && it->second) ++claimed;
      if (selectedAfter(s, p, o.n)) ++chosen;
    }
    // An option the set-up selects deselects the others of its frame, so only a
    // frame where the set-up selects two, or unselects the one left, is wrong.
    if (claimed > 1 || (claimed == 0 && chosen != 1)) return SetupError{SetupError::Contradiction, frame.name, {}};
  }
  return std::nullopt;
}

}  // namespace

std::optional<SetupError> applySetup(const SetupFile& s, Panel& p) {
  if (auto e = checkFrames(s, p)) return e;
  for (const auto& [n, text] : s.texts) p.setText(TextField{n}, fromFileText(text, p.numberFormat()));
  for (const auto& [n, on] : s.checks) p.setChecked(CheckBox{n}, on);
  for (const auto& [n, on] : s.options)
    if (on) p.select(OptionButton{n});
  return std::nullopt;
}

}  // namespace kalvo
