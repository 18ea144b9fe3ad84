#include "study/study.h"

#include <thread>
#include <type_traits>

#include "core/model_items.h"
#include "core/setup/window_load.h"
#include "study/ordered_map.h"

namespace kalvo {

namespace {

std::string columnValue(const Model& m, const MemoryPanel& p, const Column& c) {
  switch (c.kind) {
    case Column::Field: return p.text(TextField{c.field});
    case Column::Messages: {
      std::string joined;
      for (const auto& msg : p.messages()) joined += (joined.empty() ? "" : " | ") + msg.text;
      return joined;
    }
    case Column::Item: break;
  }
  double v = 0;
  visitModelItems(m, [&](const char* itemName, const auto& item) {
    if (c.item != itemName) return;
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(item)>>) v = static_cast<double>(item);
    else v = static_cast<double>(item[c.index]);
  });
  return formatNumber(v, p.numberFormat());
}

}  // namespace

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
  MemoryPanel panel(plan.format);
  panel.keepDataInMemory();
  LoadWindow(model, panel);
  StudyPoint point;
  point.index = index;
  point.texts = combinationTexts(plan.sweeps, index);
  for (size_t s = 0; s < plan.sweeps.size(); ++s) panel.setText(TextField{plan.sweeps[s].field}, point.texts[s]);
  if (plan.run) plan.run(model, panel);
  point.cells.reserve(plan.columns.size());
  for (const auto& c : plan.columns) point.cells.push_back(columnValue(model, panel, c));
  point.messages = panel.messages();
  point.data = panel.takeData();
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

StudyEnd runStudy(const StudyPlan& plan, const StudyControl& control,
                  const std::function<bool(StudyPoint&&)>& sink) {
  std::string why;
  StudyEnd end;
  end.total = studySize(plan, why).value_or(0);
  OrderedMapWork<StudyPoint> work;
  work.jobs = control.jobs > 0 ? control.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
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

std::string csvCell(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

std::string csvHeader(const StudyPlan& plan) {
  std::string header;
  for (const auto& s : plan.sweeps) header += controlName(TextField{s.field}) + ",";
  for (const auto& c : plan.columns) header += csvCell(c.name) + ",";
  if (header.empty()) return "\n";
  header.back() = '\n';
  return header;
}

std::string csvRow(const StudyPoint& point) {
  std::string row;
  for (const auto& t : point.texts) row += csvCell(t) + ",";
  for (const auto& c : point.cells) row += csvCell(c) + ",";
  if (row.empty()) return "\n";
  row.back() = '\n';
  return row;
}

}  // namespace kalvo
