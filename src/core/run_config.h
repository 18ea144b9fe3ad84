#pragma once
// What one step reads of the window, read once at its start. No user event can
// come between the evaluations of a step, so every switch holds still for it;
// reading them once gives the numbers reading them at every use gave. The
// equations of motion see only the state and this (PhysicsConfig), no panel.
// Its numbers are of the model's type R, like the model's.
#include <array>

#include "core/dynamics/field.h"
#include "core/dynamics/guide_reaction.h"
#include "core/model.h"
#include "core/panel.h"

namespace kalvo {

// The constant external force (Fx, Fy) on every copy of mass 1, N. The start
// keeps it in the model as RX[5], RY[5] (the free trajectory has no guide).
template <class R>
struct ExternalForceOf {
  R Fx = 0, Fy = 0;
};

// The end condition chosen in "Tmax ": "X>Xk", "X<Xk", "Y>Yk", else "Y<Yk".
enum class EndCondition { XAbove, XBelow, YAbove, YBelow };

// What the right-hand side of the equations of motion depends on besides the state.
template <class R>
struct PhysicsConfigOf {
  FieldLaw law{};                   // the attraction's reading of the field options
  std::array<bool, 6> takesPart{};  // trajectory i = 1..5 takes part (TakesPart); [0] unused
  bool mass3 = false;               // "m3, q3": mass 3 pulls too
  GuideConstantsOf<R> guides{};     // the parabola's variant, the line's trigonometry
  ExternalForceOf<R> external{};
};
using PhysicsConfig = PhysicsConfigOf<Real>;

// The measurements' settings after the step.
struct MeasureConfig {
  FieldLaw energyLaw{};  // the energies' reading (readEnergyLaw)
  EndCondition end = EndCondition::YBelow;
  bool overPath = false;  // indicators over path ("путь") rather than time
  bool averageMV = false, averageTmU = false, averageT = false, averageTpU = false;
};

// A display step's settings: the trajectory shown in the read-outs and whether
// "File" records it.
struct DisplayConfig {
  int shown = 1;
  bool dataFile = false;
};

template <class R>
struct RunConfigOf {
  PhysicsConfigOf<R> physics;
  MeasureConfig measure;
  DisplayConfig display;  // read only for a display step
};
using RunConfig = RunConfigOf<Real>;

PhysicsConfig ReadPhysicsConfig(const Model& m, const Panel& p);
MeasureConfig ReadMeasureConfig(const Panel& p);
DisplayConfig ReadDisplayConfig(const Panel& p);
// All three; the display's only when displayStep.
RunConfig ReadRunConfig(const Model& m, const Panel& p, bool displayStep);

}  // namespace kalvo
