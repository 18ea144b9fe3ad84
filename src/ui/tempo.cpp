#include "ui/tempo.h"

namespace kalvo {

Tempo::Tempo(Clock clock) : m_clock(std::move(clock)) {
  if (!m_clock)
    m_clock = [] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

void Tempo::setPace(Pace pace) {
  m_pace = pace;
  m_running = false;
}

long Tempo::tick(const std::function<void()>& step, const std::function<bool()>& stepping,
                 const std::function<double()>& modelTime, double dt) {
  if (m_pace == Pace::StepPerTick) {
    step();
    return 1;
  }
  const double begin = m_clock();
  if (!m_running) {
    m_running = true;
    m_wall0 = begin;
    m_model0 = modelTime();
  }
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

}  // namespace kalvo
