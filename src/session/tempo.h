#pragma once
// The pace of a run ("Темп"): how many integration steps each tick of Timer1
// makes. Timer1 ticks every millisecond whatever the pace; the pace decides
// the work of a tick.
//
//   "1 шаг / мс"          one step a tick, the timer's own pace, and a tick
//                         the system delivered late made up for;
//   "реальное время"      model time T advances as fast as wall time;
//   "в 10 раз медленнее"  T advances at a tenth of wall time;
//   "максимум"            as many steps as fit in kTickBudget, so the window
//                         still answers; the display follows every "NC графики"
//                         steps, so a larger NC графики is faster.
//
// The real-time paces follow a monotonic clock, not the count of ticks (which
// the system delivers late or merges under load), so T stays within one step
// of the wall time elapsed since stepping began, whatever Dt is.
#include <chrono>
#include <functional>

namespace kalvo {

class Tempo {
 public:
  enum class Pace { StepPerTick = 0, RealTime = 1, TenTimesSlower = 2, Maximum = 3 };
  using Clock = std::function<double()>;  // seconds, monotonic

  // The clock is the steady clock unless a test gives its own.
  explicit Tempo(Clock clock = {});

  void setPace(Pace pace);
  Pace pace() const { return m_pace; }
  // The lesson view's pace slider: "реальное время" at this part of wall
  // time, 1/20 … 1 (1 unless set).
  void setRealTimeRate(double rate);
  double realTimeRate() const { return m_realTimeRate; }
  static constexpr double kSlowestRate = 1.0 / 20;

  // Stepping stopped (or the pace changed): the next tick begins timing anew.
  void pause() { m_running = false; }

  // Runs one tick: calls step() while the pace asks for another step and
  // stepping() is still on. modelTime() is T, dt the step length.
  // Returns the number of steps made.
  long tick(const std::function<void()>& step, const std::function<bool()>& stepping,
            const std::function<double()>& modelTime, double dt);

  // The work of one tick may take this long at most: the rest of the event
  // loop (clicks, repaints, the read-outs) runs between ticks.
  static constexpr double kTickBudget = 0.012;
  // Further behind real time than this (steps too slow for the pace) the
  // clock starts again from the present instead of racing to catch up.
  static constexpr double kMaxLag = 0.5;
  // "1 шаг / мс" makes up for late ticks with at most this many steps a tick.
  static constexpr long kMaxCatchUp = 4;

 private:
  long stepPerMillisecond(const std::function<void()>& step, const std::function<bool()>& stepping, double now);
  double rate() const {
    if (m_pace == Pace::TenTimesSlower) return 0.1;
    return m_pace == Pace::RealTime ? m_realTimeRate : 1.0;
  }

  Clock m_clock;
  Pace m_pace = Pace::StepPerTick;
  double m_realTimeRate = 1;
  bool m_running = false;
  double m_wall0 = 0, m_model0 = 0;  // where timing began
  long m_ticked = 0;                 // steps made at "1 шаг / мс" since then
};

}  // namespace kalvo
