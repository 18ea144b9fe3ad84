#pragma once
// What stands over the pictures besides their drawing, as the clicks change it:
// the window and the page both follow these rules.
#include "core/controls.h"

namespace kalvo {

struct PicturesShown {
  bool race = false;   // the bodies of the last start stand in the view
  bool light = false;  // the view shows the light experiment
  bool view = false;   // the grids are drawn: the numbers and legends belong

  // A start brings the new bodies (the run's notice marks them), a clearing,
  // a preview or the light run takes them away.
  void afterClick(Command c) {
    switch (c) {
      case Command::Start:
        view = true;
        light = false;
        break;
      case Command::ClearGraphs:
      case Command::ShowTrajectories:
        view = true;
        light = false;
        race = false;
        break;
      case Command::Light:
        light = true;
        race = false;
        break;
      default:
        break;
    }
  }
};

}  // namespace kalvo
