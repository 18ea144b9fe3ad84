#pragma once
// What the light run writes into the read-outs, ray 1 on the left of each
// pair, ray 2 on the right: short labels that fit where "Fm", "Lmax" stand,
// the whole meaning in their tooltips. Both front ends show these after "Свет"
// (lightLabels() of the session), each in its language.
namespace kalvo {

struct LightLabel {
  int field;
  const char* label;
  const char* meaning;
};

// A label's tooltip: this, then its meaning.
inline constexpr const char* kLightTipPrefix = "Свет: ";

inline constexpr LightLabel kLightLabels[] = {
    {34, "гр.1", "номер границы, которой достиг луч 1"},
    {44, "гр.2", "номер границы, которой достиг луч 2"},
    {35, "X1, м", "абсцисса луча 1 на этой границе, м"},
    {45, "X2, м", "абсцисса луча 2 на его границе, м"},
    {36, "угол1", "угол луча 1 с вертикалью, градусы"},
    {46, "угол2", "угол луча 2 с вертикалью, градусы"},
    {37, "sin1", "синус угла луча 1"},
    {47, "sin2", "синус угла луча 2"},
    {38, "V1", "скорость света на последнем участке луча 1, м/с"},
    {48, "V2", "скорость света на последнем участке луча 2, м/с"},
    {39, "t1, с", "время света по лучу 1 от начальной точки, с"},
    {49, "t2, с", "время света по лучу 2 от начальной точки, с"},
};

}  // namespace kalvo
