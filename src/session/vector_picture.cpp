/*
 * Writes a VectorPicture out as SVG text. SvgOf walks the background, boxes, paths and texts in
 * that order, and since SVG paints in document order, this alone decides what covers what. The
 * helpers turn numbers, colours, dashes and text into the forms that SVG attributes and content
 * need, and nothing is kept between calls.
 */
#include "session/vector_picture.h"

#include <cstdio>

namespace kalvo {

namespace {

std::string num(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.2f", v);
  return s;
}

// Works byte by byte in one pass, so the & of an entity just written is not escaped again. The
// bytes of a multi-byte UTF-8 character are all 0x80 or above and pass through unchanged.
std::string escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// Red is in the lowest byte and has to come first in the text: 0x123456 becomes "#563412". The
// buffer holds exactly the sign, six digits and the closing zero.
std::string CssColour(Rgb c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  return s;
}

std::vector<double> DashPattern(VectorPicture::Dash dash, double width) {
  const double w = width < 1 ? 1 : width;
  switch (dash) {
    case VectorPicture::Dash::Dashed:
      return {6 * w, 4 * w};
    case VectorPicture::Dash::Dotted:
      return {1.5 * w, 3 * w};
    case VectorPicture::Dash::DashDot:
      return {6 * w, 3 * w, 1.5 * w, 3 * w};
    case VectorPicture::Dash::Solid:
      break;
  }
  return {};
}

std::string SvgOf(const VectorPicture& p) {
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(p.width) + "\" height=\"" + num(p.height) +
       "\" viewBox=\"0 0 " + num(p.width) + " " + num(p.height) + "\">\n";
  s += "<rect width=\"100%\" height=\"100%\" fill=\"" + CssColour(p.background) + "\"/>\n";
  for (const auto& b : p.boxes)
    s += "<rect x=\"" + num(b.left) + "\" y=\"" + num(b.top) + "\" width=\"" + num(b.width) + "\" height=\"" +
         num(b.height) + "\" fill=\"" + CssColour(b.fill) + "\" stroke=\"" + CssColour(b.edge) +
         "\" stroke-width=\"1\"/>\n";
  for (const auto& path : p.paths) {
    // One point makes no line, and a curve can come with none at all, as when no sample lies in
    // the span drawn.
    if (path.points.size() < 2) continue;
    s += "<polyline fill=\"none\" stroke=\"" + CssColour(path.colour) + "\" stroke-width=\"" + num(path.width) +
         "\" stroke-linejoin=\"round\"";
    const auto dashes = DashPattern(path.dash, path.width);
    if (!dashes.empty()) {
      s += " stroke-dasharray=\"";
      for (size_t k = 0; k < dashes.size(); ++k) s += (k ? " " : "") + num(dashes[k]);
      s += "\"";
    }
    s += " points=\"";
    for (size_t k = 0; k < path.points.size(); ++k)
      s += (k ? " " : "") + num(path.points[k].x) + "," + num(path.points[k].y);
    s += "\"/>\n";
  }
  for (const auto& t : p.texts) {
    const char* anchor = t.align == VectorPicture::Align::Left     ? "start"
                         : t.align == VectorPicture::Align::Centre ? "middle"
                                                                   : "end";
    s += "<text x=\"" + num(t.at.x) + "\" y=\"" + num(t.at.y) + "\" font-family=\"sans-serif\" font-size=\"" +
         num(t.px) + "\" fill=\"" + CssColour(t.colour) + "\" text-anchor=\"" + anchor + "\"";
    // The turn is about the text's own anchor point, so align still works, now along the vertical.
    // With y downwards, -90 turns it to the left.
    if (t.upright) s += " transform=\"rotate(-90 " + num(t.at.x) + " " + num(t.at.y) + ")\"";
    s += ">" + escaped(t.text) + "</text>\n";
  }
  s += "</svg>\n";
  return s;
}

}  // namespace kalvo
