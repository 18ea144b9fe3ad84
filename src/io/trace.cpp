#include "io/trace.h"

namespace kalvo {

CsvFormat csvFormatFor(NumberFormat fmt) { return {fmt, fmt.decimal == ',' ? ';' : ','}; }

TraceLayout::TraceLayout(std::vector<int> trajectories) : m_trajectories(std::move(trajectories)) {}

TraceLayout TraceLayout::fromPanel(const Panel& p) {
  std::vector<int> on;
  for (int i = 1; i <= 5; ++i)
    if (p.checked(CheckBox{i})) on.push_back(i);
  return TraceLayout(std::move(on));
}

std::string TraceLayout::header(CsvFormat fmt) const {
  std::string h = "T [s]";
  for (int i : m_trajectories) {
    const std::string n = std::to_string(i);
    for (const char* cell : {"X", "Y", "VX", "VY", "E"}) {
      std::string unit = cell[0] == 'V' ? " [m/s]" : cell[0] == 'E' ? " [J]" : " [m]";
      h += fmt.separator + (cell + n + unit);
    }
  }
  return h + "\r\n";
}

void TraceLayout::appendValues(const Model& m, std::vector<double>& out) const {
  out.push_back(m.Tst.v);
  for (int i : m_trajectories) {
    out.push_back(m.Xt[i].v);
    out.push_back(m.Yt[i].v);
    out.push_back(m.VXt[i].v);
    out.push_back(m.VYt[i].v);
    out.push_back(m.E[i].v);
  }
}

std::string TraceLayout::row(const double* values, CsvFormat fmt) const {
  std::string r;
  for (size_t k = 0; k < width(); ++k) {
    if (k) r += fmt.separator;
    r += formatNumber(values[k], fmt.number);
  }
  return r + "\r\n";
}

void TraceBuffer::startRun(TraceLayout layout) {
  m_layout = std::move(layout);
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

double TraceBuffer::lastTime() const { return empty() ? 0 : m_values[m_values.size() - m_layout.width()]; }

void TraceBuffer::write(std::ostream& out, CsvFormat fmt) const {
  out << m_layout.header(fmt);
  for (size_t r = 0; r < rows(); ++r) out << m_layout.row(&m_values[r * m_layout.width()], fmt);
}

}  // namespace kalvo
