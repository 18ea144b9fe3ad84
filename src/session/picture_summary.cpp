/*
 * Builds each sentence from the session's overlay, so it names the curves the picture's legend
 * names. The times come from the panel's texts, not from the model. Fixed words go through
 * `words`; numbers and punctuation are added as they are.
 */
#include "session/picture_summary.h"

#include "core/controls.h"
#include "core/number_display.h"

namespace kalvo {

namespace {

// Indexed by trajectory number; entry 0 is filler, as the loop starts at 1.
constexpr TextField kTravelTimes[] = {field::T1, field::T1, field::T2, field::T3, field::T4, field::T5};
constexpr const char* kSeconds = "с";

}  // namespace

std::string viewSummary(const Session& s, const SummaryWords& words) {
  const Session::Overlay o = s.viewOverlay();
  const Panel& p = s.panel();
  // Comes before the legend test, since the light view's legend is empty.
  if (s.lightLabels()) return words("Свет: два луча через двадцать слоёв.");
  if (o.legend.empty()) return words("Траектории ещё не построены.");
  std::string out = words("Гонка") + ":";
  const NumberFormat fmt = p.numberFormat();
  size_t k = 0;  // the legend holds the trajectories switched on, in their order
  for (int i = 1; i <= 5 && k < o.legend.size(); ++i) {
    // With only 1 and 3 on, i = 3 pairs legend[1] with T3.
    if (!p.checked(trajectoryOn(i))) continue;
    out += k ? ", " : " ";
    out += words(o.legend[k++].name);
    const std::string time = shownTravelTime(p.text(kTravelTimes[i]), fmt);
    // A dash means no time yet, so no unit follows.
    out += time == "—" ? " " + words("в пути") : " " + time + " " + words(kSeconds);
  }
  out += ".";
  if (o.arrivalNote) out += " " + words(std::string(Session::kArrivalNote)) + ".";
  return out;
}

std::string oscillogramSummary(const Session& s, const SummaryWords& words) {
  const Session::Overlay o = s.oscillogramOverlay();
  if (o.across.empty()) return words("Осциллограмма пуста.");
  std::string out = words("Осциллограмма") + ":";
  for (size_t k = 0; k < o.legend.size(); ++k) out += (k ? ", " : " ") + words(o.legend[k].name);
  const Panel& p = s.panel();
  out += "; T = " + shownNumber(p.text(field::T), p.numberFormat()) + " " + words(kSeconds) + ".";
  return out;
}

}  // namespace kalvo
