/*
 * Puts the main window's study into the engine's form and turns the engine's points into records.
 * windowStudyPlan makes one item column per layout column in the same order, so the first
 * studyRecord can take a point's cells as they stand. plottedStudy handles plans with other
 * columns among the measured ones: it notes in cellOf where each measured column sits, and the
 * second studyRecord picks the cells by it.
 */
#include "study/window_study.h"

#include <algorithm>

#include "core/program.h"
#include "core/taking_part.h"

namespace kalvo {

namespace {

// A trajectory the start left out of the run (its guide could not be built)
// is not waited for; it shows as a gap.
bool everyTrajectoryArrived(const Model& m, const Panel& p) {
  // With no trajectory taking part the answer is true, and a run until arrival then ends before
  // its first tick.
  for (int i = 1; i <= 5; ++i)
    if (TakesPart(m, p, i) && !(m.Tk[i] > 0)) return false;
  return true;
}

Column itemColumn(const MeasuredColumn& c) {
  Column col;
  col.kind = Column::Item;
  col.item = quantityItem(c.quantity);
  col.index = c.trajectory;
  col.name = col.item + "[" + std::to_string(c.trajectory) + "]";
  return col;
}

}  // namespace

StudyLayout windowStudyLayout(std::vector<Sweep> axes, const std::vector<Quantity>& quantities, const Panel& p) {
  StudyLayout layout;
  layout.axes = std::move(axes);
  layout.basis = indicatorBasis(p);
  layout.format = p.numberFormat();
  // The columns follow the order of kQuantities, not that of the request, and a quantity requested
  // twice still gets one set of columns.
  for (Quantity q : kQuantities) {
    const bool wanted =
        q == Quantity::TravelTime || std::find(quantities.begin(), quantities.end(), q) != quantities.end();
    if (!wanted) continue;
    for (int i = 1; i <= 5; ++i)
      if (p.checked(trajectoryOn(i))) layout.columns.push_back({q, i});
  }
  return layout;
}

void runStudyExperiment(Model& m, MemoryPanel& p, const StudySteps& steps, const std::function<bool()>& cancelled) {
  ClickButton(m, p, Command::Start);
  // Arrival is tested before each tick, so no step is made after the last trajectory arrives. If
  // the timer is off after the start, no tick follows.
  for (int64_t t = 0; t < steps.limit && p.timerOn(); ++t) {
    if (steps.untilArrived && everyTrajectoryArrived(m, p)) return;
    if (cancelled && cancelled()) return;
    TimerTick(m, p);
  }
}

StudyPlan windowStudyPlan(const WindowStudy& study, const std::function<bool()>& cancelled) {
  StudyPlan plan;
  plan.sweeps = study.layout.axes;
  plan.format = study.layout.format;
  for (const auto& c : study.layout.columns) plan.columns.push_back(itemColumn(c));
  // Captures copies, since the plan is run after this call returns; whatever `cancelled` itself
  // refers to must live as long.
  plan.run = [setUp = study.setUp, steps = study.steps, cancelled](Model& m, MemoryPanel& p) {
    if (setUp) setUp(p);
    runStudyExperiment(m, p, steps, cancelled);
  };
  return plan;
}

StudyRecord studyRecord(StudyPoint&& point) {
  StudyRecord r;
  r.texts = std::move(point.texts);
  r.cells = std::move(point.cells);
  for (auto& msg : point.messages) r.messages.push_back(std::move(msg.text));
  return r;
}

StudyRecord studyRecord(const StudyPoint& point, const std::vector<size_t>& cellOf) {
  StudyRecord r;
  r.texts = point.texts;
  // The cells come out in layout order, which StudyResults relies on when it indexes them by
  // column.
  for (size_t k : cellOf) r.cells.push_back(point.cells[k]);
  for (const auto& msg : point.messages) r.messages.push_back(msg.text);
  return r;
}

std::optional<PlottedStudy> plottedStudy(const std::vector<Sweep>& sweeps, const std::vector<Column>& columns,
                                         const IndicatorBasis& basis, NumberFormat fmt, std::string& why) {
  if (sweeps.empty() || sweeps.size() > 2) {
    why = "--plot needs one or two --sweep (the abscissa, and one curve per value of the second)";
    return std::nullopt;
  }
  PlottedStudy plotted;
  plotted.layout.axes = sweeps;
  plotted.layout.basis = basis;
  plotted.layout.format = fmt;
  for (size_t k = 0; k < columns.size(); ++k) {
    const Column& c = columns[k];
    std::optional<MeasuredColumn> measured;
    if (c.kind == Column::Item) measured = measuredColumn(c.item, c.index);
    if (c.kind == Column::Field) measured = measuredField(c.field);
    // Messages and unmeasured columns are passed over: for "Text19,Tk[2],messages" the layout gets
    // one column and cellOf holds 1.
    if (!measured) continue;
    plotted.layout.columns.push_back(*measured);
    plotted.cellOf.push_back(k);
  }
  if (plotted.layout.columns.empty()) {
    why =
        "--plot needs a travel time or an indicator among the columns (Text61..Text85, Tk[i], IndmV[i], "
        "IndTmU[i], IndT[i], IndTpU[i])";
    return std::nullopt;
  }
  return plotted;
}

}  // namespace kalvo
