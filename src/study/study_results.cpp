/*
 * Keeps a study's records and reads them back as numbers, chart curves and separated text. The
 * constructor notes which column holds each trajectory's travel time; arrived() looks there, and
 * value() asks it before it parses a cell. chart() and lines() both go through value(), so a gap
 * is the same in a plot and in a file. A record carries no number of its own: its place in the
 * vector is its combination, so append() must be called in combination order.
 */
#include "study/study_results.h"

#include <algorithm>

#include "io/csv.h"

namespace kalvo {

namespace {

// The k-th value of a swept field, as its text is formed.
double valueOf(const Sweep& s, int64_t k) { return s.from + static_cast<double>(k) * s.step; }

}  // namespace

// Six entries let trajectories 1 to 5 index directly, with entry 0 unused. If two columns hold the
// same travel time, the later one is kept.
StudyResults::StudyResults(StudyLayout layout) : m_layout(std::move(layout)), m_travelColumn(6, -1) {
  for (size_t c = 0; c < m_layout.columns.size(); ++c)
    if (m_layout.columns[c].quantity == Quantity::TravelTime) m_travelColumn[m_layout.columns[c].trajectory] = int(c);
}

int64_t StudyResults::total() const {
  int64_t n = 1;
  for (const auto& a : m_layout.axes) n *= a.count;
  return n;
}

void StudyResults::append(StudyRecord r) { m_records.push_back(std::move(r)); }

bool StudyResults::arrived(int64_t k, int trajectory) const {
  const int c = m_travelColumn[trajectory];
  if (c < 0) return true;
  // The cell is text in the layout's number format; one that does not parse counts as not arrived.
  auto t = parseNumber(m_records[static_cast<size_t>(k)].cells[c], m_layout.format);
  return t && *t != 0;  // a travel time of 0 is the model's "not yet arrived"
}

std::optional<double> StudyResults::value(int64_t k, size_t c) const {
  // The failure test comes first, so the cells of a record with messages are not read. k must be
  // below the number of records, as nothing here checks it.
  if (failed(k) || !arrived(k, m_layout.columns[c].trajectory)) return std::nullopt;
  return parseNumber(m_records[static_cast<size_t>(k)].cells[c], m_layout.format);
}

std::vector<Quantity> StudyResults::quantities() const {
  std::vector<Quantity> out;
  // Walking the quantities rather than the columns lists each one once, however many trajectories
  // it has.
  for (Quantity q : kQuantities)
    if (std::any_of(m_layout.columns.begin(), m_layout.columns.end(),
                    [&](const MeasuredColumn& c) { return c.quantity == q; }))
      out.push_back(q);
  return out;
}

ChartData StudyResults::chart(Quantity q) const {
  ChartData d;
  // at() throws for a layout without axes, so a chart needs at least one.
  const Sweep& xAxis = m_layout.axes.at(0);
  const StudyField* xField = findStudyField(xAxis.field);
  d.xTitle = xField ? fieldTitle(*xField) : "Text" + std::to_string(xAxis.field);
  d.yTitle = std::string(quantityName(q)) + ", " + quantityUnit(q, m_layout.basis);
  for (int64_t i = 0; i < xAxis.count; ++i) d.x.push_back(valueOf(xAxis, i));

  const Sweep* family = m_layout.axes.size() > 1 ? &m_layout.axes[1] : nullptr;
  d.families = family ? static_cast<int>(family->count) : 1;
  const StudyField* familyField = family ? findStudyField(family->field) : nullptr;
  for (size_t c = 0; c < m_layout.columns.size(); ++c) {
    if (m_layout.columns[c].quantity != q) continue;
    for (int f = 0; f < d.families; ++f) {
      ChartCurve curve;
      curve.trajectory = m_layout.columns[c].trajectory;
      curve.family = f;
      curve.name = trajectoryName(curve.trajectory);
      if (family) {
        curve.name += std::string(", ") + (familyField ? familyField->label : "") + " = " + family->text(f);
      }
      curve.y.resize(d.x.size());
      for (int64_t i = 0; i < xAxis.count; ++i) {
        // The second axis varies fastest, as in combinationTexts: with 3 families, abscissa 2 of
        // family 1 is record 2 * 3 + 1 = 7.
        const int64_t k = i * d.families + f;
        // A record not yet appended leaves its y empty, so a study still running can be charted.
        if (k < static_cast<int64_t>(m_records.size())) curve.y[static_cast<size_t>(i)] = value(k, c);
      }
      d.curves.push_back(std::move(curve));
    }
  }
  // Curves of one family together, trajectories in their order within it.
  std::stable_sort(d.curves.begin(), d.curves.end(), [](const ChartCurve& a, const ChartCurve& b) {
    return a.family != b.family ? a.family < b.family : a.trajectory < b.trajectory;
  });
  return d;
}

std::string StudyResults::heading(size_t c) const { return measuredHeading(m_layout.columns[c], m_layout.basis); }

std::string StudyResults::joinedMessages(int64_t k) const {
  std::string joined;
  for (const auto& m : m_records[static_cast<size_t>(k)].messages) joined += (joined.empty() ? "" : " | ") + m;
  return joined;
}

// The heading line, then one line per record: its swept texts, its cells (empty
// for a gap) and its messages. The headings are those a person reads, each with
// the name a script uses.
std::string StudyResults::lines(char separator) const {
  std::vector<std::string> head;
  for (const auto& a : m_layout.axes)
    head.push_back(csvHeading(fieldHeading(a.field, m_layout.basis), controlName(TextField{a.field})));
  for (size_t c = 0; c < m_layout.columns.size(); ++c) {
    const MeasuredColumn& col = m_layout.columns[c];
    head.push_back(
        csvHeading(heading(c), std::string(quantityItem(col.quantity)) + "[" + std::to_string(col.trajectory) + "]"));
  }
  head.push_back(csvHeading("сообщение", "messages"));
  std::string text = csvLine(head, separator);
  for (int64_t k = 0; k < static_cast<int64_t>(m_records.size()); ++k) {
    std::vector<std::string> cells = m_records[static_cast<size_t>(k)].texts;
    // value() only decides whether there is a gap; what is written is the cell's own text, not a
    // number formatted again.
    for (size_t c = 0; c < m_layout.columns.size(); ++c)
      cells.push_back(value(k, c) ? m_records[static_cast<size_t>(k)].cells[c] : std::string());
    cells.push_back(joinedMessages(k));
    text += csvLine(cells, separator);
  }
  return text;
}

std::string StudyResults::tabText() const { return lines('\t'); }

std::string StudyResults::csvText() const {
  return std::string(kUtf8Bom) + lines(csvFormatFor(m_layout.format).separator);
}

}  // namespace kalvo
