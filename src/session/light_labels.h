#pragma once
// What the light run writes into the read-outs, ray 1 on the left of each
// pair, ray 2 on the right: short labels that fit where "Fm", "Lmax" stand,
// the whole meaning in their tooltips. Both front ends show these after "Свет"
// (lightLabels() of the session), each in its language.
#include "core/controls.h"

namespace kalvo {

struct LightLabel {
  TextField field;
  const char* label;
  const char* meaning;
};

// A label's tooltip: this, then its meaning.
inline constexpr const char* kLightTipPrefix = "Свет: ";

inline constexpr LightLabel kLightLabels[] = {
    {field::outFm, "гр.1", "номер границы, которой достиг луч 1"},
    {field::outFq, "гр.2", "номер границы, которой достиг луч 2"},
    {field::outFj1, "X1, м", "абсцисса луча 1 на этой границе, м"},
    {field::Dfi, "X2, м", "абсцисса луча 2 на его границе, м"},
    {field::outLmax, "угол1", "угол луча 1 с вертикалью, градусы"},
    {field::outEC1, "угол2", "угол луча 2 с вертикалью, градусы"},
    {field::outEv, "sin1", "синус угла луча 1"},
    {field::outE, "sin2", "синус угла луча 2"},
    {field::outEm, "V1", "скорость света на последнем участке луча 1, м/с"},
    {field::outE0, "V2", "скорость света на последнем участке луча 2, м/с"},
    {field::outEq, "t1, с", "время света по лучу 1 от начальной точки, с"},
    {field::outEj1, "t2, с", "время света по лучу 2 от начальной точки, с"},
};

}  // namespace kalvo
