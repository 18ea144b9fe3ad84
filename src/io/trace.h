#pragma once
// The trace of a run as CSV: one row per display step, the model time and, for
// every trajectory that was on at the start, its position, velocity and energy,
// exactly as the read-outs show them (the same general number form).
//
// The file is CSV in the one form of csv.h; the headings name each column by
// quantity, trajectory and unit, with the name a script uses ("VX2, м/с [VX2]").
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "core/model.h"
#include "core/panel.h"
#include "io/csv.h"

namespace kalvo {

// The columns of one run: fixed at its start, so a trajectory switched on or off
// during the run does not change the rows' shape.
class TraceLayout {
 public:
  TraceLayout() = default;
  explicit TraceLayout(std::vector<int> trajectories);
  // The trajectories ticked in "траектория" now.
  static TraceLayout fromPanel(const Panel& p);

  const std::vector<int>& trajectories() const { return m_trajectories; }
  size_t width() const { return 1 + 5 * m_trajectories.size(); }
  std::string header(CsvFormat fmt) const;
  // Appends the width() values of the display step just shown: T, then X, Y,
  // VX, VY, E of each trajectory.
  void appendValues(const Model& m, std::vector<double>& out) const;
  std::string row(const double* values, CsvFormat fmt) const;

 private:
  std::vector<int> m_trajectories;
};

// The window's copy of the current run's rows, in memory and bounded: it keeps
// the first kMaxRows display steps of the run (the part a lab report compares
// with the oscillogram, which shows the first 14 cm of time) and counts the rows
// past the bound without keeping them. At most about 21 MB.
class TraceBuffer {
 public:
  static constexpr size_t kMaxRows = 100000;

  void startRun(TraceLayout layout);
  void record(const Model& m);

  bool empty() const { return rows() == 0; }
  size_t rows() const { return m_layout.width() == 0 ? 0 : m_values.size() / m_layout.width(); }
  size_t dropped() const { return m_dropped; }
  // The model time of the last row kept.
  double lastTime() const;
  void write(std::ostream& out, CsvFormat fmt) const;

 private:
  TraceLayout m_layout;
  std::vector<double> m_values;
  size_t m_dropped = 0;
  bool m_running = false;
};

}  // namespace kalvo
