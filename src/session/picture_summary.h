#pragma once
// What each picture shows, in one sentence, for those who cannot see it (a
// screen reader reads it as the picture's description; the page as the
// canvas's text): the race with each body's travel time, the oscillogram with
// its curves and the time reached. The window and the page say the same.
#include <functional>
#include <string>
#include <string_view>

#include "session/session.h"

namespace kalvo {

// A word or label of the sentence in the front end's language (the Russian as
// the core writes it, looked up in the catalogue); the numbers come in the
// panel's form.
using SummaryWords = std::function<std::string(std::string_view)>;

// "Гонка: 1 прямая 2,85 с, 2 циклоида 2,405 с, 5 свободное движение в пути. Все
// тела пришли." — the trajectories switched on, each with its time as its
// read-out shows it; "Траектории ещё не построены." before a start; the light
// experiment's rays as such.
std::string viewSummary(const Session& s, const SummaryWords& words);
// "Осциллограмма: VX (2), VY (2); T = 1,25 с." — the curves drawn and the time.
std::string oscillogramSummary(const Session& s, const SummaryWords& words);

}  // namespace kalvo
