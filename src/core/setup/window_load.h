#pragma once
// The main window's load step: default texts, switches, blank pictures, constants.
#include <array>

#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

struct DefaultText {
  int field;     // TextN
  double value;  // written in the general number form
};

inline constexpr std::array<DefaultText, 31> kDefaultTexts = {{
    {1, 1e-21},   {11, 5976},  {21, 21},   {2, -5},  {12, 5}, {22, -4}, {3, 2},       {13, 6378},
    {23, 3},      {4, 1000},   {5, 10},    {7, 0},   {8, 0},  {9, -9},  {10, 9},      {19, 9},
    {20, -2.455}, {24, 2},     {25, 0.05}, {29, 2},  {30, 7}, {40, 10}, {41, 3.1416}, {50, 5},
    {51, 0.4},    {54, 0.005}, {55, 1},    {57, 10}, {16, 0}, {17, 0},  {18, 0},
}};

inline constexpr std::array<int, 7> kDefaultOptions = {1, 6, 8, 11, 12, 17, 19};
inline constexpr std::array<int, 6> kDefaultChecks = {1, 2, 3, 4, 5, 18};

// The default texts and switches alone ("Новый опыт").
void WriteDefaultTexts(Panel& p);
void SelectDefaultSwitches(Panel& p);

// Writes the default texts, clears both pictures, sets the default switches and
// the constants. Every other model item keeps its creation value 0.
void LoadWindow(Model& m, Panel& p);

}  // namespace kalvo
