#include "ui/shown_numbers.h"

#include "ui/number_field.h"
#include "ui/qt_panel.h"

namespace kalvo {

namespace {

constexpr int kGuideValues[] = {14, 26, 15};  // R2, K3, R4
constexpr int kTime = 60;                     // "T, с"
constexpr int kFirstReadout = 31, kLastReadout = 49;
constexpr int kFirstTravelTime = 61, kLastTravelTime = 65;
constexpr int kFirstIndicator = 66, kLastIndicator = 85;
constexpr int kArcCentre = 40;  // X40, an input numbered among the read-outs

}  // namespace

void showReadableNumbers(QtPanel& panel) {
  const NumberFormat fmt = panel.numberFormat();
  auto show = [&](int n, NumberField::Shown rule) { static_cast<NumberField*>(panel.field(n))->setShown(rule, fmt); };
  for (int n : kGuideValues) show(n, NumberField::Shown::Rounded);
  show(kTime, NumberField::Shown::Rounded);
  for (int n = kFirstReadout; n <= kLastReadout; ++n)
    if (n != kArcCentre) show(n, NumberField::Shown::Rounded);
  for (int n = kFirstTravelTime; n <= kLastTravelTime; ++n) show(n, NumberField::Shown::TravelTime);
  for (int n = kFirstIndicator; n <= kLastIndicator; ++n) show(n, NumberField::Shown::Rounded);
}

}  // namespace kalvo
