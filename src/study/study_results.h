#pragma once
// The results of a study as the window and kalvo-batch --plot show them: one
// record per combination, in combination order, read as values per trajectory,
// as curves for a chart and as text for a file or the clipboard.
//
// A value is missing (a gap in a curve, not a zero) when its experiment ended with
// a message or its trajectory did not reach the end condition (travel time 0).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/numtext.h"
#include "study/study_quantities.h"
#include "study/sweep.h"

namespace kalvo {

struct StudyLayout {
  // One or two swept fields; the first is the abscissa, the second (when there is
  // one) gives one curve per value. The second varies fastest.
  std::vector<Sweep> axes;
  std::vector<MeasuredColumn> columns;
  IndicatorBasis basis;
  NumberFormat format;
};

// The outcome of one experiment.
struct StudyRecord {
  std::vector<std::string> texts;     // the swept fields' texts, as typed
  std::vector<std::string> cells;     // one per column, in the general number form
  std::vector<std::string> messages;  // the messages the experiment showed
};

// The values of one quantity against the first swept field: one curve per
// trajectory, and per value of the second field when there is one.
struct ChartCurve {
  int trajectory = 1;
  int family = 0;                        // index of the second field's value, 0 without one
  std::string name;                      // "2-циклоида", "2-циклоида, Yк = -2"
  std::vector<std::optional<double>> y;  // one per abscissa; nothing is a gap
};
struct ChartData {
  std::string xTitle;  // "Xк, м"
  std::string yTitle;  // "время движения, с"
  std::vector<double> x;
  std::vector<ChartCurve> curves;
  int families = 1;
};

class StudyResults {
 public:
  explicit StudyResults(StudyLayout layout);

  const StudyLayout& layout() const { return m_layout; }
  int64_t total() const;  // combinations of the swept fields
  const std::vector<StudyRecord>& records() const { return m_records; }
  void append(StudyRecord r);  // the next combination's record

  bool failed(int64_t k) const { return !m_records[static_cast<size_t>(k)].messages.empty(); }
  // The value of column c in record k; nothing for a gap.
  std::optional<double> value(int64_t k, size_t c) const;
  // Whether trajectory i of record k reached the end condition; also true when the
  // record holds no travel time for i (nothing then says otherwise).
  bool arrived(int64_t k, int trajectory) const;

  // The quantities with at least one column, in the order of the window's table.
  std::vector<Quantity> quantities() const;
  ChartData chart(Quantity q) const;

  // "T2, с", "m1 * V (2), кг*м": the window's headings of the columns.
  std::string heading(size_t c) const;
  // The swept fields, the columns, then the messages: one line per record, gaps
  // empty, headings as "Xк, м [Text19]", "T2, с [Tk[2]]" (csv.h). Tab-separated
  // for a spreadsheet through the clipboard.
  std::string tabText() const;
  // The same as a CSV file (csv.h), starting with the byte order mark; separated
  // by ";" where the decimal separator is ",".
  std::string csvText() const;

 private:
  std::string joinedMessages(int64_t k) const;
  std::string lines(char separator) const;

  StudyLayout m_layout;
  std::vector<StudyRecord> m_records;
  std::vector<int> m_travelColumn;  // per trajectory 1..5, the column of its travel time or -1
};

}  // namespace kalvo
