#pragma once
// A picture as vector data: paths, boxes and texts in pixels of a picture of a
// given size. The energy bars and the time graph are laid out once, here, as
// such a picture; the window paints it with QPainter, the page on a canvas, and
// the same data saved is an SVG file. Colours are Rgb (0xBBGGRR) as everywhere.
#include <string>
#include <vector>

#include "core/surface.h"

namespace kalvo {

struct VectorPicture {
  struct Point {
    double x, y;
  };
  enum class Dash { Solid, Dashed, Dotted, DashDot };
  struct Path {
    std::vector<Point> points;
    Rgb colour;
    double width = 1;
    Dash dash = Dash::Solid;
  };
  struct Box {
    double left, top, width, height;
    Rgb fill;
    Rgb edge;  // drawn one pixel wide; the fill's colour for none
  };
  enum class Align { Left, Centre, Right };
  struct Text {
    Point at;          // the baseline's left end, middle or right end as `align` says
    std::string text;  // UTF-8
    Rgb colour;
    double px;  // the type's height in pixels
    Align align = Align::Left;
    bool upright = false;  // turned a quarter to the left, read from below
  };

  double width = 0, height = 0;
  Rgb background = 0xFFFFFF;
  std::vector<Box> boxes;  // first, under the paths
  std::vector<Path> paths;
  std::vector<Text> texts;  // last, over everything
};

// A colour as CSS and SVG write it, "#rrggbb".
std::string CssColour(Rgb c);

// The picture as a standalone SVG document; texts escaped for XML.
std::string SvgOf(const VectorPicture& picture);

// The dash pattern of a line `width` wide, in pixels (empty for solid).
std::vector<double> DashPattern(VectorPicture::Dash dash, double width);

}  // namespace kalvo
