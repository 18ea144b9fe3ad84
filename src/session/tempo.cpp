#include "session/tempo.h"

#include <algorithm>

namespace kalvo {

Tempo::Tempo(Clock clock) : m_clock(std::move(clock)) {
  if (!m_clock)
    m_clock = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

void Tempo::setRealTimeRate(double rate) {
  const double r = std::clamp(rate, kSlowestRate, 1.0);
  if (r == m_realTimeRate) return;
  m_realTimeRate = r;
  pause();  // timing begins anew at the new rate
}

void Tempo::setPace(Pace pace) {
  m_pace = pace;
  m_running = false;
}

long Tempo::tick(const std::function<void()>& step, const std::function<bool()>& stepping,
                 const std::function<double()>& modelTime, double dt) {
  const double begin = m_clock();
  if (!m_running) {
    m_running = true;
    m_wall0 = begin;
    m_model0 = modelTime();
    m_ticked = 0;
  }
  if (m_pace == Pace::StepPerTick) return stepPerMillisecond(step, stepping, begin);
  long steps = 0;
  if (m_pace == Pace::Maximum) {
    do {
      step();
      ++steps;
    } while (stepping() && m_clock() - begin < kTickBudget);
    return steps;
  }
  // The model time the wall clock has reached; a step is due while the next
  // step's end does not pass it (half a step of slack keeps rounding from
  // holding back a step that ends on the mark).
  auto target = [&](double now) { return m_model0 + (now - m_wall0) * rate(); };
  if (target(begin) - modelTime() > kMaxLag * rate()) {
    m_wall0 = begin;
    m_model0 = modelTime();
  }
  double now = begin;
  while (stepping() && modelTime() + dt / 2 <= target(now) && now - begin < kTickBudget) {
    step();
    ++steps;
    now = m_clock();
  }
  return steps;
}

// One step a tick, and the ticks the system delivered late or merged made up
// for, a few at a time: a step for every millisecond since stepping began.
long Tempo::stepPerMillisecond(const std::function<void()>& step, const std::function<bool()>& stepping, double now) {
  long due = static_cast<long>((now - m_wall0) * 1000) - m_ticked;
  if (due > kMaxCatchUp * 10) {  // held up for long (a message, a busy window): no race
    m_wall0 = now - static_cast<double>(m_ticked) / 1000.0;
    due = 1;
  }
  const long n = std::clamp(due, 1L, kMaxCatchUp);
  long steps = 0;
  for (; steps < n && (steps == 0 || stepping()); ++steps) step();
  m_ticked += steps;
  return steps;
}

}  // namespace kalvo
