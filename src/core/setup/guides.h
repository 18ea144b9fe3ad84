#pragma once
// Guide set-ups of the start: each turns the start point (Xn, Yn), the end point
// (Xk, Yk) and the guide's own inputs into the parameters of its curve and its
// inclination at the start point. A set-up that cannot build its curve refuses:
// it throws a GuideRefusal with its message, which ends the start.
#include <string_view>

#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

inline constexpr std::string_view kCycloidRefusal = "При Yn=Yk не возможно построить циклоиду";
// Warning: the cycloid would bulge upwards.
inline constexpr std::string_view kCycloidW1 =
    " Если хотите получить для 2-ой траектории циклоиду прогнутую вниз то\r\n"
    "УВЕЛИЧЬТЕ конечное значение угла fiK циклоиды или\r\n"
    "УВЕЛИЧЬТЕ конечное значение ординаты Yk2";
// Warning: the fit with a given end angle did not converge.
inline constexpr std::string_view kCycloidW2 =
    " Если хотите получить циклоиду для 2-ой траектории то\r\n"
    "УМЕНЬШИТЕ конечное значение угла циклоиды fiK или\r\n"
    "               если Yk2 примерно равно Yn2\r\n"
    "УМЕНЬШИТЕ конечное значение ординаты Yk2 ";
inline constexpr std::string_view kParabolaBelow = "Сделайте Yk3 меньше Yn3";
inline constexpr std::string_view kParabolaVertex = "Сделайте X30 больше (Xn3 + Xk3)/2";
inline constexpr std::string_view kArcLevel = "Yk4 не должно быть для дуги точно равно Yn4";
inline constexpr std::string_view kArcMiddle = " X40 не должно быть точно равно (Xn4+Xk4)/2";

struct GuideRefusal {
  std::string_view text;
};

void SetUpLine(Model& m);
void SetUpCycloid(Model& m, Panel& p);
void SetUpParabola(Model& m, Panel& p);
void SetUpArc(Model& m, Panel& p);

// Polar angle of the point (px, py) seen from the arc centre (X40, Y40), in
// (0, 2·Pi]: a point straight to the right of the centre gives 2·Pi.
Real ArcPolarAngle(const Model& m, Real px, Real py);

}  // namespace kalvo
