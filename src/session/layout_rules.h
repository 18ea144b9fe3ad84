#pragma once
// Where things stand on the form and over the pictures: rules both front ends
// follow, each measuring its own texts and labels and placing what these say.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/controls.h"

namespace kalvo {

struct LayoutBox {
  double left = 0, top = 0, width = 0, height = 0;
  bool contains(double x, double y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

// ---- the pictures ----

// Lines and points are 2 pixels wide on a picture wider than this many (logical)
// pixels, where one pixel looks dotted; 1 below.
inline constexpr int kThickLinesFrom = 600;
// A picture keeps this many of its drawing calls to draw itself again sharply
// at a new size; beyond, what it holds becomes an image at the largest size
// seen (memory stays bounded however long a run lasts).
inline constexpr size_t kPictureKeptCalls = 1 << 17;

// ---- the legend over a picture ----

// The legend (width by height pixels) in the first corner of a picture (w by
// h pixels at `zoom` pixels a point) where, with some slack around it, it
// covers none of the points to keep free (the race's start and end, in
// pixels): upper right, lower right, lower left, upper left; the upper right
// one if every corner would.
LayoutBox placeLegend(double w, double h, double zoom, double width, double height,
                      const std::vector<std::pair<double, double>>& keepFree);

// ---- the oscillogram and its fixed labels ----

// The oscillogram's picture coordinates, in centimetres, and its widest shape
// (width to height; 14 cm by 8 cm is 1.75): a short wide box does not flatten
// the curves into lines.
struct OscillogramFrame {
  double left, top, right, bottom, maxAspect;
};
inline constexpr OscillogramFrame kOscillogramFrame{0, 4, 14, -4, 2.5};

// A label around the oscillogram by its name, and the value of its axis it
// stands at.
struct AxisLabel {
  const char* name;
  double value;
};
inline constexpr AxisLabel kOscYLabels[] = {{"OscUnitY", 4}, {"OscY3", 3},   {"OscY2", 2},
                                            {"OscY1", 1},    {"OscY0", 0},   {"OscYm1", -1},
                                            {"OscYm2", -2},  {"OscYm3", -3}, {"OscYm4", -4}};
inline constexpr AxisLabel kOscXLabels[] = {{"OscX0", 0}, {"OscX2", 2},   {"OscX4", 4},  {"OscX6", 6},
                                            {"OscX8", 8}, {"OscX10", 10}, {"OscX12", 12}};
// The time axis's unit, at the lower right.
inline constexpr const char* kOscUnitXLabel = "OscUnitX";

struct Size {
  double width = 0, height = 0;
};
struct PlacedLabel {
  std::string name;
  LayoutBox box;
};
struct OscillogramLayout {
  LayoutBox picture;
  std::vector<PlacedLabel> labels;
};
// The oscillogram fills its box (w by h) but for a margin that holds the axis
// labels: the values of the vertical axis centred on their grid lines at the
// left, those of the time axis centred under theirs, the unit of the time axis
// at the lower right. `labelSize` gives each label's size by name. Positions
// are whole pixels, as a widget's are.
OscillogramLayout placeOscillogram(int w, int h, const std::function<Size(std::string_view name)>& labelSize);

// ---- the form ----

// The guide variant switches stand level with the names of their guides.
struct VariantPair {
  CheckBox variant, guide;
};
inline constexpr VariantPair kVariantPairs[] = {
    {kCycloidEndAngle, trajectoryOn(2)}, {kRotatedParabola, trajectoryOn(3)}, {kArcCentreGiven, trajectoryOn(4)}};

// ---- numbers in narrow fields ----

// A number too wide for its field loses digits after the decimal separator,
// with "…" before its exponent; the integer part always stands whole. A front
// end shows the text itself when it fits, else the longest of these forms that
// fits, the shortest when none does; a text without a decimal part stands as
// it is. `fits` says whether a form fits the field; the forms are tried from
// the shortest up, so a text of any length costs as many tries as the field
// holds characters, each of them as long as the field is wide (plus the whole
// text's one), not one try per digit of the text.
std::string shortenedNumber(std::string_view text, const std::function<bool(std::string_view)>& fits);

}  // namespace kalvo
