#include "study/study.h"

#include <algorithm>
#include <thread>
#include <type_traits>

#include <sched.h>

#include "core/model_items.h"
#include "core/setup/window_load.h"
#include "io/csv.h"
#include "io/data_sinks.h"
#include "study/ordered_map.h"
#include "study/study_quantities.h"

namespace kalvo {

namespace {

// The travel time or indicator of a trajectory that did not arrive (Tk = 0, also
// when its run failed first or it did not take part) was never measured: its
// cell stays empty rather than holding a 0 or a running sum.
bool unmeasured(const Model& m, const Column& c) {
  std::optional<MeasuredColumn> measured;
  if (c.kind == Column::Field) measured = measuredField(c.field);
  if (c.kind == Column::Item) measured = measuredColumn(c.item, c.index);
  return measured && m.Tk[measured->trajectory].v == 0;
}

std::string columnValue(const Model& m, const MemoryPanel& p, const Column& c) {
  if (unmeasured(m, c)) return {};
  switch (c.kind) {
    case Column::Field:
      return p.text(TextField{c.field});
    case Column::Messages: {
      std::string joined;
      for (const auto& msg : p.messages()) joined += (joined.empty() ? "" : " | ") + msg.text;
      return joined;
    }
    case Column::Item:
      break;
  }
  double v = 0;
  visitModelItems(m, [&](const char* itemName, const auto& item) {
    if (c.item != itemName) return;
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(item)>>)
      v = static_cast<double>(item);
    else
      v = static_cast<double>(item[c.index]);
  });
  return formatNumber(v, p.numberFormat());
}

}  // namespace

int usableCpuCount() {
  // The affinity mask, as taskset, cgroups' cpusets and batch schedulers set it:
  // more workers than the CPUs the process may run on would only take turns.
  // (Linux's; node's wasm threads have none).
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::optional<int64_t> studySize(const StudyPlan& plan, std::string& why) {
  auto all = combinationCount(plan.sweeps, why);
  if (!all) return std::nullopt;
  int64_t count = plan.count < 0 ? *all - plan.first : plan.count;
  if (plan.first < 0 || count < 0 || plan.first > *all - count) {
    why = "the range of combinations lies outside the sweep";
    return std::nullopt;
  }
  return count;
}

StudyPoint runStudyPoint(const StudyPlan& plan, int64_t index) {
  Model model;
  DataBuffer data(plan.spillFolder);
  LoggedRunsOnly logged(data);
  MemoryPanel panel(plan.format, plan.loggedRunsOnly ? static_cast<DataSink*>(&logged) : &data);
  LoadWindow(model, panel);
  StudyPoint point;
  point.index = index;
  point.texts = combinationTexts(plan.sweeps, index);
  for (size_t s = 0; s < plan.sweeps.size(); ++s) panel.setText(TextField{plan.sweeps[s].field}, point.texts[s]);
  if (plan.run) plan.run(model, panel);
  point.cells.reserve(plan.columns.size());
  for (const auto& c : plan.columns) point.cells.push_back(columnValue(model, panel, c));
  point.messages = panel.messages();
  point.data = data.take();
  point.spilled = data.takeSpill();
  // Waiting for its turn, a point holds only its bytes, not the string's doubling room.
  point.data.shrink_to_fit();
  return point;
}

size_t studyPointBytes(const StudyPoint& point) {
  // A short string lives inside its object; a longer one has its own block.
  auto heap = [](const std::string& s) { return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0; };
  size_t bytes = heap(point.data);
  bytes += (point.texts.capacity() + point.cells.capacity()) * sizeof(std::string);
  for (const auto& t : point.texts) bytes += heap(t);
  for (const auto& c : point.cells) bytes += heap(c);
  bytes += point.messages.capacity() * sizeof(MemoryPanel::Message);
  for (const auto& m : point.messages) bytes += heap(m.text);
  return bytes;
}

StudyEnd runStudy(const StudyPlan& plan, const StudyControl& control, const std::function<bool(StudyPoint&&)>& sink) {
  std::string why;
  StudyEnd end;
  end.total = studySize(plan, why).value_or(0);
  OrderedMapWork<StudyPoint> work;
  work.jobs = control.jobs > 0 ? control.jobs : usableCpuCount();
  work.windowBytes = control.windowBytes;
  work.compute = [&](int64_t k) { return runStudyPoint(plan, plan.first + k); };
  work.consume = [&](int64_t k, StudyPoint&& point) {
    bool more = sink(std::move(point));
    if (control.progress) control.progress(k + 1, end.total);
    return more;
  };
  work.cancel = control.cancel;
  work.bytes = studyPointBytes;
  auto map = orderedParallelMap(end.total, work);
  end.delivered = map.delivered;
  end.cancelled = map.cancelled;
  end.refused = map.refused;
  return end;
}

std::string csvHeader(const StudyPlan& plan, const IndicatorBasis& basis) {
  std::vector<std::string> cells;
  for (const auto& s : plan.sweeps)
    cells.push_back(
        csvHeading(fieldHeading(s.field, basis), s.name.empty() ? controlName(TextField{s.field}) : s.name));
  for (const auto& c : plan.columns) {
    std::string readable = c.name;
    if (c.kind == Column::Messages) readable = "сообщения";
    if (c.kind == Column::Field) readable = fieldHeading(c.field, basis);
    if (auto measured = c.kind == Column::Item ? measuredColumn(c.item, c.index) : std::nullopt)
      readable = measuredHeading(*measured, basis);
    cells.push_back(csvHeading(readable, c.name));
  }
  return csvLine(cells, csvFormatFor(plan.format).separator);
}

std::string csvRow(const StudyPoint& point, char separator) {
  std::vector<std::string> cells = point.texts;
  cells.insert(cells.end(), point.cells.begin(), point.cells.end());
  return csvLine(cells, separator);
}

}  // namespace kalvo
