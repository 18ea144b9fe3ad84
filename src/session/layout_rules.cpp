/*
 * Works out positions and shortened texts from sizes alone and draws nothing: a caller passes in
 * the sizes, or a function that measures its texts, and gets boxes or a string back. The legend
 * rule tries the corners in a fixed order. The oscillogram rule takes its margins from the largest
 * labels first and then hangs every label on the finished picture box. No state is kept between
 * calls, so a front end can ask again after any resize.
 */
#include "session/layout_rules.h"

#include <algorithm>
#include <cmath>

namespace kalvo {

LayoutBox placeLegend(double w, double h, double zoom, double width, double height,
                      const std::vector<std::pair<double, double>>& keepFree) {
  // Both grow with the zoom. At zoom 1 a legend 150 wide in a picture 800 wide starts at 630 on
  // the right and at 40 on the left, where the margin counts twice.
  const double margin = 20 * zoom, slack = 12 * zoom;
  const LayoutBox corners[] = {{w - width - margin, margin, width, height},
                               {w - width - margin, h - height - 2 * margin, width, height},
                               {2 * margin, h - height - 2 * margin, width, height},
                               {2 * margin, margin, width, height}};
  for (const LayoutBox& c : corners) {
    const LayoutBox clearance{c.left - slack, c.top - slack, c.width + 2 * slack, c.height + 2 * slack};
    if (std::none_of(keepFree.begin(), keepFree.end(),
                     [&](const auto& p) { return clearance.contains(p.first, p.second); }))
      return c;
  }
  return corners[0];
}

OscillogramLayout placeOscillogram(int w, int h, const std::function<Size(std::string_view name)>& labelSize) {
  const OscillogramFrame& f = kOscillogramFrame;
  int labelWidth = 0, labelHeight = 0;
  for (const auto& l : kOscYLabels) {
    const Size s = labelSize(l.name);
    labelWidth = std::max(labelWidth, static_cast<int>(s.width));
    labelHeight = std::max(labelHeight, static_cast<int>(s.height));
  }
  const int left = labelWidth + 5, top = labelHeight / 2 + 1, bottom = labelHeight + 3, right = 5;
  // Centred in the room left over.
  const int height = std::max(1, h - top - bottom);
  const int room = w - left - right;
  // With a height of 100 and room for 400 the picture is 250 wide and moves 75 to the right. The
  // height is at least 1, so the upper bound is at least 2 and the clamp stays valid.
  const int width = std::clamp(room, 1, static_cast<int>(f.maxAspect * height));
  OscillogramLayout out;
  out.picture = {static_cast<double>(left + std::max(0, room - width) / 2), static_cast<double>(top),
                 static_cast<double>(width), static_cast<double>(height)};
  const LayoutBox& a = out.picture;
  const double areaBottom = a.top + a.height - 1, areaRight = a.left + a.width - 1;
  // The frame's bottom is less than its top, so values that rise go up the picture: 4 lands on the
  // first row, -4 on the last.
  auto yAt = [&](double v) { return a.top + (v - f.top) / (f.bottom - f.top) * (a.height - 1); };
  auto xAt = [&](double v) { return a.left + (v - f.left) / (f.right - f.left) * (a.width - 1); };
  for (const auto& l : kOscYLabels) {
    const Size s = labelSize(l.name);
    out.labels.push_back({l.name, {a.left - 5 - s.width, std::trunc(yAt(l.value) - s.height / 2), s.width, s.height}});
  }
  for (const auto& l : kOscXLabels) {
    const Size s = labelSize(l.name);
    out.labels.push_back({l.name, {std::trunc(xAt(l.value) - s.width / 2), areaBottom + 2, s.width, s.height}});
  }
  const Size unit = labelSize(kOscUnitXLabel);
  out.labels.push_back({kOscUnitXLabel, {areaRight - unit.width, areaBottom + 2, unit.width, unit.height}});
  return out;
}

std::string shortenedNumber(std::string_view text, const std::function<bool(std::string_view)>& fits) {
  if (fits(text)) return std::string(text);
  size_t e = text.find('E');
  if (e == std::string_view::npos) e = text.size();
  const std::string_view mantissa = text.substr(0, e), exponent = text.substr(e);
  // Digits are left out only after the decimal separator, so the integer part
  // always stands whole; without one nothing can be left out honestly.
  size_t keepAtLeast = 0;
  while (keepAtLeast < mantissa.size() &&
         ((mantissa[keepAtLeast] >= '0' && mantissa[keepAtLeast] <= '9') || mantissa[keepAtLeast] == '-'))
    ++keepAtLeast;
  // For "-12,345" three characters must stay, the shortest form is "-12,…" and the longest
  // "-12,34…". One more digit would leave nothing out.
  if (keepAtLeast >= mantissa.size()) return std::string(text);
  auto kept = [&](size_t keep) {
    std::string s(mantissa.substr(0, keep));
    s += "…";
    s += exponent;
    return s;
  };
  // A form is wider the more digits it keeps: the longest that fits is the
  // one before the first, from the shortest up, that does not.
  std::string best = kept(keepAtLeast + 1);
  if (!fits(best)) return best;
  for (size_t keep = keepAtLeast + 2; keep < mantissa.size(); ++keep) {
    std::string next = kept(keep);
    if (!fits(next)) break;
    best = std::move(next);
  }
  return best;
}

}  // namespace kalvo
