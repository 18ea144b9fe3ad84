#pragma once
// The window's study: the main window's set-up with one or two fields swept, the
// travel times and indicators of the trajectories switched on in it, each
// experiment started with "Начать    эксперимент" and stepped a given number of
// steps or until every switched-on trajectory has arrived. It runs on the study
// engine, through the same model code as kalvo-batch: a study of N steps gives
// the numbers of `kalvo-batch --setup … --sweep … Command1 ticks=N`.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/memory_panel.h"
#include "core/model.h"
#include "study/study.h"
#include "study/study_results.h"

namespace kalvo {

struct StudySteps {
  bool untilArrived = true;  // stop early once every switched-on trajectory has arrived
  int64_t limit = 2000;      // steps at most (exactly, without untilArrived)
};

struct WindowStudy {
  StudyLayout layout;
  // Brings a fresh panel to the main window's set-up when the study began, all
  // but the swept fields, which the engine has typed in before.
  std::function<void(Panel&)> setUp;
  StudySteps steps;
};

// The layout of a study of the given axes and quantities from the panel's state:
// a column per quantity and switched-on trajectory, the travel times always among
// them (a gap is known by its travel time), the indicators' basis as switched.
StudyLayout windowStudyLayout(std::vector<Sweep> axes, const std::vector<Quantity>& quantities, const Panel& p);

// "Начать    эксперимент", then up to steps.limit ticks of Timer1, fewer when
// stepping stops (a message) or, with untilArrived, once every trajectory ticked
// in "траектория" has arrived. cancelled is asked between the ticks.
void runStudyExperiment(Model& m, MemoryPanel& p, const StudySteps& steps, const std::function<bool()>& cancelled);

// The engine's plan: per combination the set-up, then the experiment; a column
// per layout column.
StudyPlan windowStudyPlan(const WindowStudy& study, const std::function<bool()>& cancelled);

// A point of that plan as a record of the results.
StudyRecord studyRecord(StudyPoint&& point);
// A point of any plan as a record of the cells at the given places.
StudyRecord studyRecord(const StudyPoint& point, const std::vector<size_t>& cellOf);

// The cells of a batch study as a chart can show them: the swept fields (one or
// two) and the measured columns (Tk[i], IndmV[i], …, Text61 … Text85) among the
// columns, with where each sits; the reason when there is nothing to plot.
struct PlottedStudy {
  StudyLayout layout;
  std::vector<size_t> cellOf;  // per layout column, its index among the plan's columns
};
std::optional<PlottedStudy> plottedStudy(const std::vector<Sweep>& sweeps, const std::vector<Column>& columns,
                                         const IndicatorBasis& basis, NumberFormat fmt, std::string& why);

}  // namespace kalvo
