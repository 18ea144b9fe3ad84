/*
 * Turns the display steps of a run into CSV text. A TraceLayout fixes the columns, and TraceBuffer
 * keeps the rows end to end in one vector of doubles, cut by the layout's width. Until startRun
 * has been called, record keeps nothing; numbers become text only in write.
 */
#include "io/trace.h"

namespace kalvo {

TraceLayout::TraceLayout(std::vector<int> trajectories) : m_trajectories(std::move(trajectories)) {}

TraceLayout TraceLayout::fromPanel(const Panel& p) {
  std::vector<int> on;
  for (int i = 1; i <= 5; ++i)
    if (p.checked(trajectoryOn(i))) on.push_back(i);
  return TraceLayout(std::move(on));
}

std::string TraceLayout::header(CsvFormat fmt) const {
  std::vector<std::string> cells = {csvHeading("T, с", "T")};
  for (int i : m_trajectories) {
    const std::string n = std::to_string(i);
    for (const char* q : {"X", "Y", "VX", "VY", "E"}) {
      const char* unit = q[0] == 'V' ? ", м/с" : q[0] == 'E' ? ", дж" : ", м";
      cells.push_back(csvHeading(q + n + unit, q + n));
    }
  }
  return csvLine(cells, fmt.separator);
}

// The order must match header's list of quantities, since row prints the values by position alone.
void TraceLayout::appendValues(const Model& m, std::vector<double>& out) const {
  out.push_back(m.T.v);
  for (int i : m_trajectories) {
    out.push_back(m.Xt[i].v);
    out.push_back(m.Yt[i].v);
    out.push_back(m.VXt[i].v);
    out.push_back(m.VYt[i].v);
    out.push_back(m.E[i].v);
  }
}

// The caller must pass a pointer to at least width() readable doubles.
std::string TraceLayout::row(const double* values, CsvFormat fmt) const {
  std::vector<std::string> cells;
  cells.reserve(width());
  for (size_t k = 0; k < width(); ++k) cells.push_back(formatNumber(values[k], fmt.number));
  return csvLine(cells, fmt.separator);
}

void TraceBuffer::startRun(TraceLayout layout) {
  m_layout = std::move(layout);
  // Values of the earlier run would be cut into wrong rows by the new layout's width.
  m_values.clear();
  m_values.shrink_to_fit();  // a long run before gives its memory back
  m_dropped = 0;
  m_running = true;
}

void TraceBuffer::record(const Model& m) {
  if (!m_running) return;
  if (rows() >= kMaxRows) {
    ++m_dropped;
    return;
  }
  m_layout.appendValues(m, m_values);
}

// T opens each row, so it lies width() values before the end: 11 back with two trajectories. With
// no rows the result is 0.
double TraceBuffer::lastTime() const { return empty() ? 0 : m_values[m_values.size() - m_layout.width()]; }

void TraceBuffer::write(std::ostream& out, CsvFormat fmt) const {
  out << m_layout.header(fmt);
  for (size_t r = 0; r < rows(); ++r) out << m_layout.row(&m_values[r * m_layout.width()], fmt);
}

}  // namespace kalvo
