#pragma once
// What stands over the pictures besides their drawing, as the clicks change it:
// the window and the page both follow these rules.
namespace kalvo {

struct PicturesShown {
  bool race = false;   // the bodies of the last start stand in the view
  bool light = false;  // the view shows the light experiment
  bool view = false;   // the grids are drawn: the numbers and legends belong

  // A start brings the new bodies (the run's notice marks them), a clearing,
  // a preview or the light run takes them away.
  void afterClick(int button) {
    switch (button) {
      case 1:
        view = true;
        light = false;
        break;
      case 5:
      case 7:
        view = true;
        light = false;
        race = false;
        break;
      case 11:
        light = true;
        race = false;
        break;
      default:
        break;
    }
  }
};

}  // namespace kalvo
