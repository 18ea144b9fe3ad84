#pragma once
// What a study can vary and what it can measure, named as the main window names
// them: the numeric input fields by their labels, the travel times and the four
// indicators per trajectory with the units the switches give them.
#include <optional>
#include <span>
#include <string>

#include "core/panel.h"

namespace kalvo {

// A numeric input field of the main window.
struct StudyField {
  TextField field;
  const char* label;  // as in the window; the three "* 10 ^" fields say of what
  const char* unit;   // the window's own unit text, empty for pure numbers
};

// Every numeric input field, in the window's order, top to bottom.
std::span<const StudyField> studyFields();
const StudyField* findStudyField(int field);
// "Xк, м"; the label alone for a pure number.
std::string fieldTitle(const StudyField& f);

// What is measured per trajectory: the travel time (T1..T5) and the four columns
// of indicators.
enum class Quantity { TravelTime, MomentumV, KineticMinusPotential, Kinetic, KineticPlusPotential };
inline constexpr Quantity kQuantities[] = {Quantity::TravelTime, Quantity::MomentumV, Quantity::KineticMinusPotential,
                                           Quantity::Kinetic, Quantity::KineticPlusPotential};

// The form in which the indicators are shown: integrals over time ("время") or
// over path ("путь"), each column either the integral or its average.
struct IndicatorBasis {
  bool overPath = false;
  bool average[4] = {false, false, false, false};  // "m1 * V", "T -- U", "T", "T + U"
};
// As the switches of "Интеграл" and beside the indicator headings stand now.
IndicatorBasis indicatorBasis(const Panel& p);

// The model item that holds the quantity, as kalvo-batch --columns names it.
const char* quantityItem(Quantity q);
// The heading of the window's results table: "m1 * V", "T -- U", "T", "T + U";
// "время движения" for the travel times.
const char* quantityName(Quantity q);
// The unit in the window's notation ("с", "кг*м", "дж*с", …).
std::string quantityUnit(Quantity q, const IndicatorBasis& b);
// The SI unit in ASCII, for file headings ("s", "kg*m", "J*s", …).
std::string quantityUnitAscii(Quantity q, const IndicatorBasis& b);

// "1-прямая" … "5-нет", the captions of "траектория".
const char* trajectoryName(int i);

// The quantity and trajectory of a model item column such as "Tk[2]" or
// "IndTmU[4]"; nothing for any other column.
struct MeasuredColumn {
  Quantity quantity;
  int trajectory;
};
std::optional<MeasuredColumn> measuredColumn(const std::string& item, int index);
// The same for a results-table field: Text61..Text65, Text66..Text85.
std::optional<MeasuredColumn> measuredField(int field);

// "T2, с", "m1 * V (2), кг*м": the window's heading of a measured column.
std::string measuredHeading(MeasuredColumn c, const IndicatorBasis& b);
// A text field as a table heads it: "Xк, м" for a study's field, "T1, с" for a
// travel time or an indicator, else the window's label ("X").
std::string fieldHeading(int field, const IndicatorBasis& b);

}  // namespace kalvo
