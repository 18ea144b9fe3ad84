// The energy bars and the time graph as the page draws them: the session lays
// them out (as it does for the window), here they become JSON for the script.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "io/csv.h"
#include "page.h"
#include "session/vector_picture.h"

namespace kalvo {

namespace {

// Boxes [left, top, width, height, fill, edge]; paths [colour, width, dashes,
// [x, y, x, y, …]]; texts [x, y, text, colour, px, align (0 left, 1 centre,
// 2 right), upright].
std::string jsonOf(const VectorPicture& p) {
  nlohmann::json j;
  j["width"] = p.width;
  j["height"] = p.height;
  j["background"] = CssColour(p.background);
  auto boxes = nlohmann::json::array();
  for (const auto& b : p.boxes)
    boxes.push_back({b.left, b.top, b.width, b.height, CssColour(b.fill), CssColour(b.edge)});
  auto paths = nlohmann::json::array();
  for (const auto& path : p.paths) {
    auto xy = nlohmann::json::array();
    for (const auto& pt : path.points) {
      xy.push_back(pt.x);
      xy.push_back(pt.y);
    }
    paths.push_back({CssColour(path.colour), path.width, DashPattern(path.dash, path.width), xy});
  }
  auto texts = nlohmann::json::array();
  for (const auto& t : p.texts)
    texts.push_back({t.at.x, t.at.y, t.text, CssColour(t.colour), t.px, int(t.align), t.upright});
  j["boxes"] = boxes;
  j["paths"] = paths;
  j["texts"] = texts;
  // Texts from a set-up or the model may hold any bytes: never throw on them.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TimeGraph::Choice choiceOf(int first, int second, int trajectories, double window) {
  TimeGraph::Choice c;
  const int last = int(kGraphQuantities.size()) - 1;
  c.first = GraphQuantity(std::clamp(first, 0, last));
  if (second >= 0 && second <= last) c.second = GraphQuantity(second);
  for (int i = 1; i <= 5; ++i) c.trajectories[size_t(i)] = (trajectories >> i) & 1;
  c.window = window > 0 ? window : 0;
  return c;
}

}  // namespace

// The pictures' words in the page's language, its numbers in its number form.
PictureTexts Page::pictureWords(double px) const {
  PictureTexts t;
  t.translate = [this](std::string_view russian) { return coreText(std::string(russian)); };
  t.number = m_panel.numberFormat();
  t.px = px;
  return t;
}

std::string Page::energyBars(double width, double height, double px, int only, bool svg) {
  m_session.energyBars().setOnly(only >= 0 && only <= 5 ? only : 0);
  const VectorPicture p = m_session.energyBars().picture(m_session.model(), m_panel, width, height, pictureWords(px));
  return svg ? SvgOf(p) : jsonOf(p);
}

std::string Page::timeGraph(int first, int second, int trajectories, double window, double width, double height,
                            double px, bool svg) const {
  const VectorPicture p = m_session.timeGraph().picture(choiceOf(first, second, trajectories, window), m_panel, width,
                                                        height, pictureWords(px));
  return svg ? SvgOf(p) : jsonOf(p);
}

std::string Page::graphQuantities() {
  auto j = nlohmann::json::array();
  for (const auto& q : kGraphQuantities) j.push_back({std::string(q.symbol), std::string(q.unit)});
  return j.dump();
}

std::string Page::graphCsv(int first, int second, int trajectories, double window) const {
  return std::string(kUtf8Bom) +
         m_session.timeGraph().csv(choiceOf(first, second, trajectories, window), csvFormatFor(m_panel.numberFormat()));
}

std::string Page::energyValues() const {
  auto j = nlohmann::json::array();
  for (const auto& b : m_session.energyBars().bars(m_session.model(), m_panel))
    j.push_back({b.trajectory, std::string(kEnergyKinds[size_t(b.kind)].symbol), b.value});
  return j.dump();
}

}  // namespace kalvo
