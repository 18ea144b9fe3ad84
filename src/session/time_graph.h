#pragma once
// Graphs of the read-out quantities against the model time, kept for the whole
// run: at every display step (when the read-outs are written, as a trace row
// is) every quantity of every trajectory taking part is kept, so any of them can
// be drawn at any time. Memory is bounded as the kept drawing is: once
// kMaxSamples are kept, every second one is dropped and from then on only every
// second display step is kept, and so on.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model.h"
#include "core/panel.h"
#include "io/csv.h"
#include "session/energy_bars.h"
#include "session/vector_picture.h"

namespace kalvo {

enum class GraphQuantity { X, Y, VX, VY, FX, FY, Fm, Fq, Fj1, Lmax, EC1, Ev, E, Em, E0, Eq, Ej1, V };

struct GraphQuantityInfo {
  GraphQuantity quantity;
  std::string_view symbol;
  std::string_view unit;
};
inline constexpr std::array<GraphQuantityInfo, 18> kGraphQuantities = {{
    {GraphQuantity::X, "X", "м"},
    {GraphQuantity::Y, "Y", "м"},
    {GraphQuantity::VX, "VX", "м/с"},
    {GraphQuantity::VY, "VY", "м/с"},
    {GraphQuantity::FX, "FX", "Н"},
    {GraphQuantity::FY, "FY", "Н"},
    {GraphQuantity::Fm, "Fm", "Н"},
    {GraphQuantity::Fq, "Fq", "Н"},
    {GraphQuantity::Fj1, "Fj1", "Н"},
    {GraphQuantity::Lmax, "Lmax", "м"},
    {GraphQuantity::EC1, "EC1", "Дж"},
    {GraphQuantity::Ev, "Ev", "Дж"},
    {GraphQuantity::E, "E", "Дж"},
    {GraphQuantity::Em, "Em", "Дж"},
    {GraphQuantity::E0, "E0", "Дж"},
    {GraphQuantity::Eq, "Eq", "Дж"},
    {GraphQuantity::Ej1, "Ej1", "Дж"},
    {GraphQuantity::V, "V", "м/с"},
}};
inline const GraphQuantityInfo& InfoOf(GraphQuantity q) { return kGraphQuantities[size_t(q)]; }

// Quantity q of trajectory i as its read-out shows it ("Fj1" is Kj1·VR1; V the
// speed |(VX, VY)|).
double GraphValue(const Model& m, GraphQuantity q, int i);

class TimeGraph {
 public:
  static constexpr size_t kMaxSamples = 1 << 13;  // at most 8192 · 91 doubles, 6 MB

  // What the graph shows: one or two quantities (the second on the right-hand
  // axis), the trajectories, and the time: the whole run, or the last `window`
  // seconds once the run is longer.
  struct Choice {
    GraphQuantity first = GraphQuantity::Y;
    std::optional<GraphQuantity> second;
    std::array<bool, 6> trajectories{false, true, true, true, true, true};
    double window = 0;
  };

  // A real start: the trajectories taking part now are kept for the run.
  void startRun(const Model& m, const Panel& p);
  // A display step.
  void record(const Model& m);

  const std::vector<int>& trajectories() const { return m_trajectories; }
  size_t samples() const { return m_times.size(); }
  size_t every() const { return m_every; }  // one display step in every() is kept
  double time(size_t k) const { return m_times[k]; }
  double value(size_t k, GraphQuantity q, int i) const;
  // The travel time of trajectory i once it has arrived, else 0.
  double arrival(int i) const { return m_arrival[size_t(i)]; }
  size_t bytesKept() const { return (m_times.capacity() + m_values.capacity()) * sizeof(double); }

  // The curves chosen that the run keeps: (quantity, trajectory).
  std::vector<std::pair<GraphQuantity, int>> curves(const Choice& c) const;
  // The time span drawn.
  std::pair<double, double> timeSpan(const Choice& c) const;

  VectorPicture picture(const Choice& c, const Panel& p, double width, double height, const PictureTexts& texts) const;
  // The chosen curves' samples as CSV: T, then a column per curve.
  std::string csv(const Choice& c, CsvFormat fmt) const;

 private:
  size_t column(GraphQuantity q, int i) const;
  void thin();

  std::vector<int> m_trajectories;
  std::array<int, 6> m_slot{};  // trajectory → its place in a row, -1 for none
  std::vector<double> m_times, m_values;
  std::array<double, 6> m_arrival{};
  size_t m_every = 1, m_offered = 0;
};

}  // namespace kalvo
