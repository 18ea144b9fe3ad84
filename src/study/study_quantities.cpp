/*
 * Turns field numbers, model item names and indicator settings into the headings and units that a
 * study's table shows. Two constant tables hold the wording: one is searched by field number, the
 * other indexed directly by quantity. Results are first mapped to a quantity and trajectory pair,
 * either from an item name and index or from a field's position, and the heading is built from
 * that pair. Indicator units also depend on an IndicatorBasis, read from the panel's switches and
 * then passed along by the caller, so the functions here keep no state between calls.
 */
#include "study/study_quantities.h"

#include <algorithm>
#include <array>

#include "core/control_names.h"

namespace kalvo {

namespace {

// The mantissa fields of the masses, charges and Rz carry no unit of their own:
// the unit belongs to the product with their power of ten.
constexpr StudyField kFields[] = {
    {field::m1, "m1", ""},
    {field::m2, "m2", ""},
    {field::ExpM, "* 10 ^ (массы)", ""},
    {field::q1, "q1", ""},
    {field::q2, "q2", ""},
    {field::ExpQ, "* 10 ^ (заряды)", ""},
    {field::Rz, "Rz", ""},
    {field::ExpRz, "* 10 ^ (Rz)", ""},
    {field::Dn, "Dn", ""},
    {field::C1, "C1", "н/м"},
    {field::KRz3, "KRz3", ""},
    {field::Kj1, "Kj1", "н*с/м"},
    {field::Kj, "Kj", "н*с/м"},
    {field::VXn, "VX", "м/с"},
    {field::VYn, "VY", "м/с"},
    {field::Xn, "Xн", "м"},
    {field::Yn, "Yн", "м"},
    {field::Xk, "Xк", "м"},
    {field::Yk, "Yк", "м"},
    {field::Fx, "Fx", "н"},
    {field::Fy, "Fy", "н"},
    {field::X30, "X30", "м"},
    {field::X40, "X40", "м"},
    {field::fiK2, "Y (конец циклоиды)", "рад"},
    {field::colour5, "Цвет5", ""},
    {field::M, "M", "ед/см"},
    {field::Mx, "Mx", "м/см"},
    {field::Dt, "шаг", "с"},
    {field::Mt, "Mt", "с/см"},
    {field::NCf, "NC файла", ""},
    {field::NCg, "NC графики", ""},
};

struct QuantityNames {
  const char* item;
  const char* name;
  CheckBox averageSwitch;  // beside the column's heading; CheckBox{0} for the travel time
  // Travel time has −1 here and so must never be used to index the averages.
  int indicator;           // index into IndicatorBasis::average
};
constexpr std::array<QuantityNames, 5> kNames = {{
    {"Tk", "время движения", CheckBox{0}, -1},
    {"IndmV", "m1 * V", kIndicatorMV, 0},
    {"IndTmU", "T -- U", kIndicatorTmU, 1},
    {"IndT", "T", kIndicatorT, 2},
    {"IndTpU", "T + U", kIndicatorTpU, 3},
}};

// The quantity's numeric value is the row number, so the rows of kNames must stay in the order of
// the Quantity values.
const QuantityNames& names(Quantity q) { return kNames[static_cast<size_t>(q)]; }

// Units of the four indicators as (window notation, ASCII) pairs. m1·V integrated
// over time is kg·m, over path kg·m²/s, and either average is a momentum; the
// energy columns are J·s, J·m, and an energy as averages.
struct UnitPair {
  const char* window;
  const char* ascii;
};
// Call only for the four indicators: travel time would read average[-1], which is why both callers
// handle it first. Averaging is tested before overPath because an average has the same unit over
// time and over path.
UnitPair indicatorUnit(Quantity q, const IndicatorBasis& b) {
  const bool average = b.average[names(q).indicator];
  if (q == Quantity::MomentumV) {
    if (average) return {"кг*м/с", "kg*m/s"};
    return b.overPath ? UnitPair{"кг*м^2/с", "kg*m^2/s"} : UnitPair{"кг*м", "kg*m"};
  }
  if (average) return {"дж", "J"};
  return b.overPath ? UnitPair{"дж*м", "J*m"} : UnitPair{"дж*с", "J*s"};
}

}  // namespace

std::span<const StudyField> studyFields() { return kFields; }

// Null means the field is not in the table; fieldHeading relies on that to try its next source.
const StudyField* findStudyField(int field) {
  auto it =
      std::find_if(std::begin(kFields), std::end(kFields), [&](const StudyField& f) { return f.field.n == field; });
  return it == std::end(kFields) ? nullptr : &*it;
}

std::string fieldTitle(const StudyField& f) {
  std::string title = f.label;
  if (*f.unit) title += std::string(", ") + f.unit;
  return title;
}

IndicatorBasis indicatorBasis(const Panel& p) {
  IndicatorBasis b;
  b.overPath = p.selected(kOverPath);
  // This order must match the indicator numbers in kNames, since indicatorUnit reads average[] by
  // them.
  const CheckBox averages[4] = {kIndicatorMV, kIndicatorTmU, kIndicatorT, kIndicatorTpU};
  for (int k = 0; k < 4; ++k) b.average[k] = p.checked(averages[k]);
  return b;
}

const char* quantityItem(Quantity q) { return names(q).item; }
const char* quantityName(Quantity q) { return names(q).name; }

std::string quantityUnit(Quantity q, const IndicatorBasis& b) {
  return q == Quantity::TravelTime ? "с" : indicatorUnit(q, b).window;
}

std::string quantityUnitAscii(Quantity q, const IndicatorBasis& b) {
  return q == Quantity::TravelTime ? "s" : indicatorUnit(q, b).ascii;
}

const char* trajectoryName(int i) {
  static constexpr const char* kTrajectories[] = {"", "1-прямая", "2-циклоида", "3-парабола", "4-дуга", "5-нет"};
  return i >= 1 && i <= 5 ? kTrajectories[i] : "";
}

// Trajectories count from 1, so index 0 or anything above 5 gives nothing, even for a known item.
std::optional<MeasuredColumn> measuredColumn(const std::string& item, int index) {
  if (index < 1 || index > 5) return std::nullopt;
  for (Quantity q : kQuantities)
    if (item == quantityItem(q)) return MeasuredColumn{q, index};
  return std::nullopt;
}

// Text61..Text65 are the travel times; then four columns of five fields each.
std::optional<MeasuredColumn> measuredField(int field) {
  if (field < field::T1.n || field > field::IndTpU5.n) return std::nullopt;
  // Each block of five fields is one quantity: offset 7 gives kQuantities[1] and trajectory 3. The
  // order of kQuantities must therefore follow that of the blocks.
  const int k = field - field::T1.n;
  return MeasuredColumn{kQuantities[k / 5], k % 5 + 1};
}

std::string measuredHeading(MeasuredColumn c, const IndicatorBasis& b) {
  const std::string unit = quantityUnit(c.quantity, b);
  if (c.quantity == Quantity::TravelTime) return "T" + std::to_string(c.trajectory) + ", " + unit;
  return std::string(quantityName(c.quantity)) + " (" + std::to_string(c.trajectory) + "), " + unit;
}

// Falls back from the study table to the measured results, then to the control's own label, and
// last to "Text" with the number, so an unknown field still gets a heading.
std::string fieldHeading(int field, const IndicatorBasis& b) {
  if (const StudyField* f = findStudyField(field)) return fieldTitle(*f);
  if (auto measured = measuredField(field)) return measuredHeading(*measured, b);
  const ControlInfo* c = controlInfo({ControlRef::Text, field});
  return c ? c->label : "Text" + std::to_string(field);
}

}  // namespace kalvo
