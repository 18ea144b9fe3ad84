#pragma once
// The main window's load step: default texts, switches, blank pictures, constants.
#include <array>

#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

struct DefaultText {
  TextField field;
  double value;  // written in the general number form
};

inline constexpr std::array<DefaultText, 31> kDefaultTexts = {{
    {field::m1, 1e-21}, {field::m2, 5976},   {field::ExpM, 21},     {field::q1, -5},     {field::q2, 5},
    {field::ExpQ, -4},  {field::M, 2},       {field::Rz, 6378},     {field::ExpRz, 3},   {field::C1, 1000},
    {field::Kj1, 10},   {field::VXn, 0},     {field::VYn, 0},       {field::Xn, -9},     {field::Yn, 9},
    {field::Xk, 9},     {field::Yk, -2.455}, {field::KRz3, 2},      {field::Dn, 0.05},   {field::Mx, 2},
    {field::X30, 7},    {field::X40, 10},    {field::fiK2, 3.1416}, {field::colour5, 5}, {field::Mt, 0.4},
    {field::Dt, 0.005}, {field::NCg, 1},     {field::NCf, 10},      {field::Fx, 0},      {field::Fy, 0},
    {field::Kj, 0},
}};

inline constexpr std::array<OptionButton, 7> kDefaultOptions = {trajectoryShown(1), kSphereField, kOverTime, kDegree2,
                                                                kArrivalXAbove,     kVarLaw,      kFalling};
inline constexpr std::array<CheckBox, 6> kDefaultChecks = {trajectoryOn(1), trajectoryOn(2), trajectoryOn(3),
                                                           trajectoryOn(4), trajectoryOn(5), kChannelXY};

// The default texts and switches alone ("Новый опыт").
void WriteDefaultTexts(Panel& p);
void SelectDefaultSwitches(Panel& p);

// Writes the default texts, clears both pictures, sets the default switches and
// the constants. Every other model item keeps its creation value 0.
void LoadWindow(Model& m, Panel& p);

}  // namespace kalvo
