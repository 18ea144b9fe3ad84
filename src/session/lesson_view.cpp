/*
 * Turns the state of the model and the form into a flat list of things to paint, which a front end
 * draws in the order given or receives as JSON. A start or a preview stores the guides, colours,
 * end points and ideal times; recording then adds one sample of the bodies for each moment that
 * moves forward. Building the scene changes nothing: it joins the stored curves and samples with
 * the live model at the time shown, which a replay can set back. Metres become pixels through one
 * view, which fitting sets and zooming and panning alter. The light run replaces the race in the
 * same picture and board until the next start, preview or clearing.
 */
#include "session/lesson_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "core/fault.h"
#include "core/numtext.h"
#include "core/integration/plots.h"
#include "core/light/rays.h"
#include "core/memory_panel.h"
#include "core/setup/start.h"
#include "core/setup/window_load.h"
#include "io/setup_panel.h"
#include "core/taking_part.h"

namespace kalvo {

namespace {

constexpr Rgb kBlack = rgb(30, 30, 30);
constexpr Rgb kGrid = rgb(225, 225, 225);
constexpr Rgb kNumbers = rgb(90, 90, 90);
constexpr Rgb kWhite = rgb(255, 255, 255);
constexpr Rgb kBoardGround = rgb(246, 246, 243);
constexpr Rgb kWinner = rgb(255, 244, 200);

// Red is the lowest byte, then green, then blue: 0x0000FF is pure red here.
int red(Rgb c) { return int(c & 0xFF); }
int green(Rgb c) { return int((c >> 8) & 0xFF); }
int blue(Rgb c) { return int((c >> 16) & 0xFF); }
// The colour `part` of the way to white: a ghost's and a guide's tint.
Rgb towardsWhite(Rgb c, double part) {
  // A part of 0 keeps the colour and 1 gives white: 90 at 0.45 becomes 90 + 165 * 0.45, rounded to
  // 164.
  auto mix = [&](int v) { return int(std::lround(v + (255 - v) * part)); };
  return rgb(mix(red(c)), mix(green(c)), mix(blue(c)));
}

// Trajectories count from 1, so entry 0 is only a filler. These names are also keys of the English
// table and must match it byte for byte.
constexpr const char* kNames[6] = {"", "1 прямая", "2 циклоида", "3 парабола", "4 дуга", "5 свободное"};

struct English {
  const char* ru;
  const char* en;
};
// The Russian text itself is the key. A text reworded where it is used has to be reworded here
// too, or the English view shows it in Russian.
constexpr English kEnglish[] = {
    {"1 прямая", "1 line"},
    {"2 циклоида", "2 cycloid"},
    {"3 парабола", "3 parabola"},
    {"4 дуга", "4 arc"},
    {"5 свободное", "5 free"},
    {"Финиш", "Finish"},
    {"(в скобках — без трения и упругости)", "(in brackets: no friction, rigid guide)"},
    {"упала на плоскость", "fell onto the plane"},
    {"не доходит до Xк", "does not reach Xk"},
    {"вылетела за вершину циклоиды", "flew over the cycloid's top"},
    {"выключена", "switched off"},
    {"направляющая не построена", "no guide built"},
    {"не имеет смысла при m3, q3", "meaningless with m3, q3"},
    {"не имеет смысла при трении Kj", "meaningless with friction Kj"},
    {"Все тела пришли", "All bodies have arrived"},
    {"Свет", "Light"},
    {"луч 1", "ray 1"},
    {"луч 2", "ray 2"},
    {"(цифры — показатель преломления слоя)", "(the numbers: each layer's refractive index)"},
    {"с", "s"},
    {"м", "m"},
    {"X, м", "X, m"},
    {"Y, м", "Y, m"},
};

Rgb trajectoryColour(const Panel& p, int i) {
  try {
    return ViewColour(p, i);
  } catch (const Fault&) {
    return OscillogramColour(i);  // "Цвет5" is the plot's to report
  }
}

// A grid step of 1, 2 or 5 times a power of ten giving lines about `px`
// pixels apart.
double gridStep(double scale, double px) {
  // The distance wanted, in metres. At 40 pixels a metre and 90 pixels it is 2.25, the power of
  // ten is 1 and the step becomes 5, so lines stand 200 pixels apart. The gap is never under `px`
  // and at most about 2.5 times it.
  const double want = px / scale;
  const double p10 = std::pow(10.0, std::floor(std::log10(want)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * p10 >= want) return f * p10;
  return 10 * p10;
}

std::string number(double v, int decimals, char decimal) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  // A small negative value rounds to "-0.000" and loses its sign, while "-0.250" keeps it. The
  // test looks for a dot, so the decimal separator is put in only afterwards.
  if (s == "-0" || s.rfind("-0.", 0) == 0) {
    bool zero = s.find_first_not_of("-0.") == std::string::npos;
    if (zero) s.erase(0, 1);
  }
  for (char& c : s)
    if (c == '.') c = decimal;
  return s;
}

SceneItem path(std::vector<ScenePoint> pts, Rgb colour, double width) {
  SceneItem it;
  it.kind = SceneItem::Path;
  it.points = std::move(pts);
  it.colour = colour;
  it.width = width;
  // Lines are clipped by default, since curves may run far outside the picture. A swatch on the
  // board has to turn this off again.
  it.clip = true;
  return it;
}

SceneItem textItem(std::string s, double x, double y, double size, Rgb ink, int align, bool bold = false) {
  SceneItem it;
  it.kind = SceneItem::Text;
  it.text = std::move(s);
  it.x = x;
  it.y = y;
  it.size = size;
  it.colour = ink;
  // With -1 the text starts at x, with 0 it is centred there and with 1 it ends there; y is the
  // middle of its height. The pale grounds behind texts are placed by the same rule.
  it.align = align;
  it.bold = bold;
  return it;
}

SceneItem box(const LayoutBox& b, Rgb fill, Rgb stroke, double width) {
  SceneItem it;
  it.kind = SceneItem::Box;
  it.x = b.left;
  it.y = b.top;
  it.w = b.width;
  it.h = b.height;
  it.fill = fill;
  it.colour = stroke;
  it.width = width;
  return it;
}

}  // namespace

const char* lessonTextInEnglish(const char* russian) {
  // A text without an entry comes back as it was given, so the result is usable in either case.
  for (const English& e : kEnglish)
    if (std::strcmp(e.ru, russian) == 0) return e.en;
  return russian;
}

double lessonTypeSize(double width, double height, double textZoom) {
  // The type grows with the window but never falls below 18 times the zoom. A window of 2048 by
  // 1152 gives the factors 2 and 1.5; the smaller one counts, so the type is 27 at zoom 1.
  return 18 * std::max(1.0, std::min(width / 1024, height / 768)) * textZoom;
}

double estimatedTextWidth(const std::string& text, double size, bool bold) {
  size_t chars = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "луч 1" has 8 bytes
  // but 5 characters, about 51 pixels wide at size 18.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++chars;
  return double(chars) * size * (bold ? 0.62 : 0.57);
}

LessonLayout layLesson(double width, double height, double textZoom, double boardWidth) {
  LessonLayout l;
  l.type = lessonTypeSize(width, height, textZoom);
  // This is the diameter of a body's dot and also how far from an end point a press still takes
  // hold of it, hence a lower bound that holds even with small type.
  l.dot = std::max(14.0, 1.25 * l.type);
  // Upright (a tablet, a phone) the board stands under the picture, the
  // rows in two columns.
  if (height > 1.2 * width) {
    // Room for 11 lines of type, but at most 45% of the height. A window of 800 by 1280 with type
    // 18 gets a board 247.5 high, leaving 1032.5 for the picture.
    const double board = std::min(0.45 * height, 11 * 1.25 * l.type);
    l.picture = {0, 0, width, height - board};
    l.board = {0, height - board, width, board};
    return l;
  }
  // Beside the picture the board gets the width its texts ask for, up to 30% of the window, so the
  // picture keeps at least 70%.
  const double board = std::clamp(boardWidth, 0.0, 0.3 * width);
  l.picture = {0, 0, width - board, height};
  l.board = {width - board, 0, board, height};
  return l;
}

ViewTransform fitView(const LayoutBox& picture, double left, double bottom, double right, double top) {
  ViewTransform v;
  // A box without width or height, such as a vertical drop, still gives a span that can be divided
  // by; the other direction then sets the scale.
  const double spanX = std::max(right - left, 1e-9), spanY = std::max(top - bottom, 1e-9);
  const double margin = 0.08;
  v.scale = std::min(picture.width * (1 - 2 * margin) / spanX, picture.height * (1 - 2 * margin) / spanY);
  // A window too small for its margins can leave a room of zero or negative size. A fixed scale
  // then keeps the view finite, and later zooming can still divide by it.
  if (!(v.scale > 0) || !std::isfinite(v.scale)) v.scale = 10;
  const double cx = (left + right) / 2, cy = (bottom + top) / 2;
  // The middle of the box goes to the middle of the picture. With a picture 1000 by 500 at the
  // origin and a box from (0, 0) to (10, 2) the scale is 84, x0 is 80 and y0 is 334. Y has the
  // opposite sign because pixels count downwards.
  v.x0 = picture.left + picture.width / 2 - cx * v.scale;
  v.y0 = picture.top + picture.height / 2 + cy * v.scale;
  return v;
}

// ---- the race ----

void LessonView::formGuides(const Model& m, const Panel& p) {
  // What is stored here is the state at the start or preview. Later changes in the form do not
  // move the guides or recolour the trails until this runs again.
  for (int i = 1; i <= 5; ++i) m_colours[i] = trajectoryColour(p, i);
  m_guides = {};
  for (int i = 1; i <= 4; ++i) m_guides[i] = IdealCurve(m, p, i, kGuidePoints);
  m_ideal = IdealTravelTimes(m, p);
  m_startX = m.Xn.v;
  m_startY = m.Yn.v;
  m_endX = m.Xk.v;
  m_endY = m.Yk.v;
  // The body is cleared first, so one from an earlier field cannot stay behind. It is taken up
  // only outside the plane field and with a finite positive radius, its centre straight below the
  // origin by Rz.
  m_body = {};
  if (!p.selected(kPlaneField) && m.Rz2.v > 0 && std::isfinite(m.Rz2.v) && std::isfinite(m.Rz.v))
    m_body = {true, 0, -m.Rz.v, m.Rz2.v};
  fit();
}

void LessonView::afterClick(Command c, const Model& m, const Panel& p) {
  if (c == Command::Light) {
    lightTraced(m, p);
    return;
  }
  // The light picture is left before the race is handled, whether or not the start succeeds; the
  // refit is needed because the view was set for the layers.
  if (c == Command::Start || c == Command::ShowTrajectories || c == Command::ClearGraphs) {
    if (m_lightShown) {
      m_lightShown = false;
      fit();
    }
  }
  // A start counts as a race only if the timer runs afterwards. A refused one leaves the samples
  // and ghosts of the race before in place.
  if (c == Command::Start && p.timerOn()) raceStarted(m, p);
  if (c == Command::ShowTrajectories) previewed(m, p);
  if (c == Command::ClearGraphs) cleared();
  if (c == Command::OneStep) record(m, p);
}

void LessonView::raceStarted(const Model& m, const Panel& p) {
  if (m_race && !m_samples.empty()) {
    // The race before as a ghost: its trails as far as they were kept.
    std::vector<Trail> ghost;
    // The ghost must be built before the lines below, while the colours and the list of taking
    // part are still those of the race before. A trail of a single point is left out, since it
    // would draw no line.
    for (int i = 1; i <= 5; ++i) {
      Trail t{m_colours[i], {}};
      for (const Sample& s : m_samples) t.points.push_back({s.xy[2 * (i - 1)], s.xy[2 * (i - 1) + 1]});
      if (m_ghostOn[i] && t.points.size() > 1) ghost.push_back(std::move(t));
    }
    m_ghosts.push_back(std::move(ghost));
    // Ghosts stand oldest first, so the one at the front goes when there are too many.
    if (m_ghosts.size() > size_t(kGhostRaces)) m_ghosts.erase(m_ghosts.begin());
  }
  m_samples.clear();
  m_every = 1;
  m_skipped = 0;
  m_replay.reset();
  m_race = true;
  // Noted now because, by the time this race becomes a ghost, the model and the form already
  // describe the next one.
  for (int i = 1; i <= 5; ++i) m_ghostOn[i] = TakesPart(m, p, i);
  formGuides(m, p);
  // The first sample is the starting position, so trails begin at the start point and a replay has
  // something to show from its first moment.
  record(m, p);
}

void LessonView::previewed(const Model& m, const Panel& p) {
  // Without a race no bodies, trails or times are shown, and the next start makes no ghost of what
  // was here. Ghosts already kept stay.
  m_race = false;
  m_samples.clear();
  m_replay.reset();
  formGuides(m, p);
}

void LessonView::previewFrom(const Panel& p) {
  Model m;
  // The trial start runs on a model and a form of its own, so the running experiment and the
  // user's fields are untouched. The defaults are loaded first and the user's set-up is laid over
  // them.
  MemoryPanel copy(p.numberFormat());
  LoadWindow(m, copy);
  applySetup(captureSetup(p), copy);
  m.StartMode = 0;
  StartExperiment(m, copy);
  // Any message means that the start was refused, and the view then keeps what it showed.
  if (!copy.messages().empty()) return;  // the form says why when it starts
  previewed(m, copy);
}

bool LessonView::empty() const {
  // Ghosts alone do not count: a view holding nothing else is still empty.
  return !m_race && !m_lightShown &&
         std::all_of(m_guides.begin(), m_guides.end(), [](const auto& g) { return g.empty(); });
}

void LessonView::cleared() {
  // The guides, the end points and the view stay, so the field remains visible after the graphs
  // are cleared.
  m_ghosts.clear();
  m_samples.clear();
  m_replay.reset();
  m_race = false;
}

void LessonView::record(const Model& m, const Panel&) {
  if (!m_race) return;
  const double t = m.T.v;
  // Only a later time is taken, so a repeated call for the same step adds nothing. Searching for a
  // replay time and cutting the trails both rely on times that strictly rise.
  if (!m_samples.empty() && !(t > m_samples.back().t)) return;
  Sample s{t, {}};
  // A body far away (a flight out of the field) is kept at the edge of what a
  // float holds; no picture shows it there.
  auto kept = [](double v) { return float(std::clamp(v, -1e30, 1e30)); };
  // Each body has two neighbouring places, x and then y: body 3 uses 4 and 5. The ghosts, bodies
  // and trails read them by the same formula.
  for (int i = 1; i <= 5; ++i) {
    s.xy[2 * (i - 1)] = kept(X(m.Sv, i).v);
    s.xy[2 * (i - 1) + 1] = kept(Y(m.Sv, i).v);
  }
  keep(s);
}

// As the kept drawing is thinned: at the limit every other sample goes, the
// first always stays, and from then on one in twice as many is kept.
void LessonView::keep(const Sample& s) {
  // With `m_every` at 4, three samples are passed over and the fourth is kept. The first of a race
  // goes in without being counted.
  if (!m_samples.empty() && ++m_skipped < m_every) return;
  m_skipped = 0;
  m_samples.push_back(s);
  if (m_samples.size() < kMaxSamples) return;
  size_t out = 0;
  // Thinned in place: the write position never passes the read position, so no second buffer is
  // needed. Six samples leave numbers 0, 2 and 4. The newest may go as well, and the live trail
  // still reaches the body because its shown position is added at the end.
  for (size_t k = 0; k < m_samples.size(); k += 2) m_samples[out++] = m_samples[k];
  m_samples.resize(out);
  m_every *= 2;
}

std::vector<double> LessonView::keptTimes() const {
  std::vector<double> t;
  for (const Sample& s : m_samples) t.push_back(s.t);
  return t;
}

// ---- the view ----

void LessonView::setSize(double width, double height) {
  // Fitting throws away the user's zoom and pan, so it is done only when the size differs from the
  // stored one. The lower bound of 1 keeps the layout from working with a zero or negative window.
  const bool changed = width != m_width || height != m_height;
  m_width = std::max(1.0, width);
  m_height = std::max(1.0, height);
  if (changed) fit();
}

void LessonView::setTextZoom(double zoom) {
  // Clamped before the comparison: asking for more at the limit changes nothing and does not undo
  // the user's zoom and pan.
  const double next = std::clamp(zoom, kMinTextZoom, kMaxTextZoom);
  if (next == m_textZoom) return;
  m_textZoom = next;
  fit();
}

LessonLayout LessonView::layout() const {
  // The type size comes first, since the board's width is measured in it. Nothing is stored, so a
  // change of language or size shows in the next layout.
  const double type = lessonTypeSize(m_width, m_height, m_textZoom);
  return layLesson(m_width, m_height, m_textZoom, boardWidth(type));
}

void LessonView::raceBox(double& l, double& b, double& r, double& t) const {
  // In metres, with b below t. Beginning with the two end points gives a valid box even when no
  // guide was built.
  l = std::min(m_startX, m_endX);
  r = std::max(m_startX, m_endX);
  b = std::min(m_startY, m_endY);
  t = std::max(m_startY, m_endY);
  for (const auto& g : m_guides)
    for (const CurvePoint& q : g) {
      l = std::min(l, q.x);
      r = std::max(r, q.x);
      b = std::min(b, q.y);
      t = std::max(t, q.y);
    }
}

bool LessonView::bodyShown() const {
  if (!m_body.exists || m_lightShown) return false;
  double l, b, r, t;
  raceBox(l, b, r, t);
  // The radius is compared with the longer side of the race. A body far larger than the race would
  // shrink the guides to a speck if the fit had to take it in. This uses the race's box, not the
  // fitted one, so the answer does not depend on the zoom.
  return m_body.r <= kBodyReach * std::max({r - l, t - b, 1e-6});
}

// The start, the end, every guide and the field's body where it is near, with
// room for the axis numbers at the left and the bottom.
void LessonView::fit() {
  if (m_lightShown) {
    fitLight();
    return;
  }
  double l, b, r, t;
  raceBox(l, b, r, t);
  if (bodyShown()) {
    l = std::min(l, m_body.cx - m_body.r);
    r = std::max(r, m_body.cx + m_body.r);
    b = std::min(b, m_body.cy - m_body.r);
    t = std::max(t, m_body.cy + m_body.r);
  }
  // Only a box without extent in both directions is widened: a start and end both at (3, 3) give a
  // view from 2 to 4 each way. A box flat in one direction keeps its other span.
  if (r - l < 1e-6 && t - b < 1e-6) {
    l -= 1;
    r += 1;
    b -= 1;
    t += 1;
  }
  fitBox(l, b, r, t);
}

// The box (in metres) into the picture, clear of the axis numbers along its
// left and bottom edges.
void LessonView::fitBox(double l, double b, double r, double t) {
  const LessonLayout lay = layout();
  LayoutBox room = lay.picture;
  const double numbers = 2.5 * lay.type;
  // At type 18 a strip of 45 pixels is kept free at the left and the bottom. The left edge moves
  // and the width shrinks by as much; at the bottom the height alone shrinks.
  room.left += numbers;
  room.width -= numbers;
  room.height -= numbers;
  m_view = fitView(room, l, b, r, t);
}

void LessonView::zoomAt(double factor, double px, double py) {
  if (!(factor > 0) || !std::isfinite(factor)) return;
  const double scale = std::clamp(m_view.scale * factor, 1e-6, 1e9);
  // The factor really applied after the clamp. With the asked one, the picture would slide
  // sideways at the limit although its scale stood still.
  factor = scale / m_view.scale;
  // The point under the pointer stays where it is. With x0 at 100, the pointer at 300 and a factor
  // of 2, x0 becomes -100: the distance of 200 doubles to 400.
  m_view.x0 = px - (px - m_view.x0) * factor;
  m_view.y0 = py - (py - m_view.y0) * factor;
  m_view.scale = scale;
}

void LessonView::panBy(double dx, double dy) {
  m_view.x0 += dx;
  m_view.y0 += dy;
}

void LessonView::pinch(ScenePoint a0, ScenePoint b0, ScenePoint a1, ScenePoint b1) {
  const ScenePoint mid0{(a0.x + b0.x) / 2, (a0.y + b0.y) / 2}, mid1{(a1.x + b1.x) / 2, (a1.y + b1.y) / 2};
  // Moving first brings what lay between the fingers under their new middle, and the zoom about
  // that middle then leaves it there. Fingers going from 100 to 150 pixels apart zoom by 1.5.
  panBy(mid1.x - mid0.x, mid1.y - mid0.y);
  const double d0 = std::hypot(a0.x - b0.x, a0.y - b0.y), d1 = std::hypot(a1.x - b1.x, a1.y - b1.y);
  // Fingers that (nearly) touch give no distance to compare.
  if (d0 >= 1 && d1 >= 1) zoomAt(d1 / d0, mid1.x, mid1.y);
}

// Bodies, trails and board all take their time from here, so a replay sets them back together.
double LessonView::shownTime(const Model& m) const { return m_replay ? *m_replay : m.T.v; }

std::array<LessonView::BodyShown, 6> LessonView::bodies(const Model& m, const Panel& p) const {
  std::array<BodyShown, 6> out{};
  if (!m_race) return out;
  const double t = shownTime(m);
  const Sample* at = nullptr;
  if (m_replay && !m_samples.empty()) {
    auto it =
        std::upper_bound(m_samples.begin(), m_samples.end(), t, [](double v, const Sample& s) { return v < s.t; });
    // The search finds the first sample later than t, and the one before it is shown without
    // interpolation: with samples at 0, 0.1 and 0.2 a time of 0.15 shows 0.1. A time before the
    // first sample shows the first.
    at = it == m_samples.begin() ? &m_samples.front() : &*(it - 1);
  }
  for (int i = 1; i <= 5; ++i) {
    if (!TakesPart(m, p, i)) continue;
    BodyShown& b = out[i];
    b.shown = true;
    b.tk = m.Tk[i].v;
    // A travel time of zero or less means not arrived. In a replay set before Tk the body counts
    // as still under way, although the model already knows its time.
    b.arrived = b.tk > 0 && b.tk <= t;
    // An arrived body stands at its stored arrival point rather than at the nearest sample, which
    // thinning may have left well short of it.
    if (b.arrived) {
      b.x = m.Xka[i].v;
      b.y = m.Yka[i].v;
    } else if (at) {
      b.x = at->xy[2 * (i - 1)];
      b.y = at->xy[2 * (i - 1) + 1];
    } else {
      b.x = X(m.Sv, i).v;
      b.y = Y(m.Sv, i).v;
    }
  }
  return out;
}

std::vector<LessonView::Trail> LessonView::trails(const Model& m, const Panel& p) const {
  std::vector<Trail> out;
  if (!m_race) return out;
  const double t = shownTime(m);
  const auto shown = bodies(m, p);
  for (int i = 1; i <= 5; ++i) {
    if (!shown[i].shown) continue;
    Trail trail{m_colours[i], {}};
    // Samples after the arrival do not belong to the trail. The last point added is the shown
    // position, which closes the gap between the last kept sample and the body.
    const double until = shown[i].arrived ? shown[i].tk : t;
    for (const Sample& s : m_samples) {
      if (s.t > until) break;
      trail.points.push_back({s.xy[2 * (i - 1)], s.xy[2 * (i - 1) + 1]});
    }
    trail.points.push_back({shown[i].x, shown[i].y});
    out.push_back(std::move(trail));
  }
  return out;
}

const char* LessonView::text(const char* russian) const {
  return m_language == Language::English ? lessonTextInEnglish(russian) : russian;
}

std::string LessonView::seconds(double s) const {
  const char decimal = m_language == Language::English ? '.' : ',';
  // Three decimals at all times, with the language's separator: 1.5 reads "1,500 с" or "1.500 s".
  return number(s, 3, decimal) + " " + text("с");
}

// Ranked by the model's travel time Tk as far as the time shown; "—" with
// the reason for a trajectory without one, "…" while it may still come.
Board LessonView::board(const Model& m, const Panel& p, bool raceOver) const {
  Board board;
  const double t = shownTime(m);
  for (int i = 1; i <= 5; ++i) {
    BoardRow r;
    r.trajectory = i;
    // A stored colour of 0 is taken as not set yet, as before the first start or preview; the form
    // is asked then.
    r.colour = m_colours[i] ? m_colours[i] : trajectoryColour(p, i);
    r.name = text(kNames[i]);
    const bool on = p.checked(trajectoryOn(i));
    const double tk = m.Tk[i].v;
    // The order of the cases decides which reason is given: a trajectory switched off says so even
    // if its guide could not be built, and an arrival counts before any reason for stopping.
    if (!on) {
      r.reason = text("выключена");
    } else if (m.Excluded[i] != 0) {
      r.reason = text("направляющая не построена");
    } else if (m_race && tk > 0 && tk <= t) {
      r.seconds = tk;
      r.time = seconds(tk);
    } else if (m_race && m.Active[i] == 0 && i == 2 && Y(m.Sv, i) > m.Y20) {
      r.reason = text("вылетела за вершину циклоиды");
    } else if (m_race && m.Active[i] == 0) {
      r.reason = text("упала на плоскость");
    } else if (m_race && raceOver && !m_replay) {
      r.reason = text("не доходит до Xк");
    }
    if (r.time.empty()) r.time = r.reason.empty() ? "…" : "—";
    if (i <= 4 && on) {
      // The ideal times are stored from 0 and the trajectories count from 1. The free trajectory
      // has no ideal time, so it takes the dash below.
      switch (m_ideal[i - 1].kind) {
        case IdealTime::Known:
          r.ideal = seconds(m_ideal[i - 1].seconds);
          break;
        case IdealTime::Mass3:
          r.ideal = text("не имеет смысла при m3, q3");
          break;
        case IdealTime::Friction:
          r.ideal = text("не имеет смысла при трении Kj");
          break;
        case IdealTime::NotReached:
          r.ideal = text("не доходит до Xк");
          break;
        default:
          r.ideal = "—";
      }
    } else {
      r.ideal = "—";
    }
    board.rows.push_back(std::move(r));
  }
  // Bodies with a time come first, the fastest on top. The sort is stable, so equal times and rows
  // without a time keep the order of the trajectories.
  std::stable_sort(board.rows.begin(), board.rows.end(), [](const BoardRow& a, const BoardRow& b) {
    if ((a.seconds > 0) != (b.seconds > 0)) return a.seconds > 0;
    return a.seconds > 0 && a.seconds < b.seconds;
  });
  // Ranks follow the sorted rows, so equal times get different ranks; rows without a time keep the
  // rank they were made with.
  int rank = 0;
  for (BoardRow& r : board.rows)
    if (r.seconds > 0) r.rank = ++rank;
  return board;
}

LessonView::Handle LessonView::handleAt(const Model&, double px, double py) const {
  // The reach is in pixels, so the points are as easy to grasp at any zoom. The start is tried
  // first and wins where both are within reach.
  const double reach = layout().dot;
  auto near = [&](double x, double y) { return std::hypot(m_view.px(x) - px, m_view.py(y) - py) <= reach; };
  if (near(m_startX, m_startY)) return Handle::Start;
  if (near(m_endX, m_endY)) return Handle::End;
  return Handle::None;
}

}  // namespace kalvo

namespace kalvo {

// ---- the scene ----

double LessonView::measure(const std::string& s, double size, bool bold) const {
  // Until a front end gives its own measuring function the widths are estimated, so the layout
  // works without any font.
  return m_measure ? m_measure(s, size, bold) : estimatedTextWidth(s, size, bold);
}

// The board is as wide as a row's name with its swatch or a time with the
// ideal one beside it; longer reasons wrap.
double LessonView::boardWidth(double type) const {
  const double pad = 0.6 * type;
  double w = measure(text("Финиш"), 1.2 * type, true);
  for (int i = 1; i <= 5; ++i) w = std::max(w, 2.4 * type + measure(text(kNames[i]), type, true));
  // The sample time stands for any time of two digits before the separator. The live times are not
  // measured, so the board does not change its width while the race runs.
  w = std::max(w, measure(seconds(88.888) + "  (" + seconds(88.888) + ")", type, true));
  return w + 2 * pad;
}

std::vector<std::string> LessonView::wrap(const std::string& s, double width, double size, bool bold) const {
  std::vector<std::string> lines;
  std::string line;
  size_t from = 0;
  // Lines break only at spaces, and a word wider than the room stays whole on a line of its own.
  // The last word sets `from` past the end, which ends the loop; an empty text gives no lines.
  while (from <= s.size()) {
    size_t to = s.find(' ', from);
    if (to == std::string::npos) to = s.size();
    const std::string word = s.substr(from, to - from);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && measure(longer, size, bold) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    from = to + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Lines at a step of 1, 2 or 5 times a power of ten, about 5 type sizes
// apart, their numbers in metres along the bottom and the left edge; none over
// the start or the end point.
void LessonView::addGrid(LessonScene& scene) const {
  const LayoutBox& pic = scene.layout.picture;
  const double type = scene.layout.type;
  const double step = gridStep(m_view.scale, 5 * type);
  // As many decimals as the step needs: 0.5 takes one and 0.05 takes two. The small amount taken
  // off keeps a step of 0.1 from getting a second decimal through rounding.
  const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));
  const char decimal = m_language == Language::English ? '.' : ',';
  const double sx = m_view.px(m_startX), sy = m_view.py(m_startY), ex = m_view.px(m_endX), ey = m_view.py(m_endY);
  // A number's box with 8 pixels around it must miss both end points; otherwise the line is drawn
  // without its number.
  auto clear = [&](double x, double y, double w) {
    const LayoutBox b{x - w / 2 - 8, y - type / 2 - 8, w + 16, type + 16};
    return !b.contains(sx, sy) && !b.contains(ex, ey);
  };
  const double x0 = m_view.mx(pic.left), x1 = m_view.mx(pic.left + pic.width);
  // The limit on items also ends the loop where the view is so far from the origin that adding the
  // step no longer changes x.
  for (double x = std::ceil(x0 / step) * step; x <= x1 && scene.items.size() < 400; x += step) {
    const double px = m_view.px(x);
    scene.items.push_back(path({{px, pic.top}, {px, pic.top + pic.height}}, kGrid, 1));
    const std::string n = number(x, decimals, decimal);
    const double w = measure(n, type, false), y = pic.top + pic.height - 0.8 * type;
    // The left strip belongs to the numbers of the vertical axis, so numbers along the bottom
    // begin only to the right of it.
    if (px - w / 2 > pic.left + 2.5 * type && clear(px, y, w))
      scene.items.push_back(textItem(n, px, y, type, kNumbers, 0));
  }
  const double y0 = m_view.my(pic.top + pic.height), y1 = m_view.my(pic.top);
  for (double y = std::ceil(y0 / step) * step; y <= y1 && scene.items.size() < 800; y += step) {
    const double py = m_view.py(y);
    scene.items.push_back(path({{pic.left, py}, {pic.left + pic.width, py}}, kGrid, 1));
    const std::string n = number(y, decimals, decimal);
    const double w = measure(n, type, false);
    if (py > pic.top + 2 * type && py < pic.top + pic.height - 2 * type && clear(pic.left + 0.3 * type + w / 2, py, w))
      scene.items.push_back(textItem(n, pic.left + 0.3 * type, py, type, kNumbers, -1));
  }
  scene.items.push_back(
      textItem(text("X, м"), pic.left + pic.width - 0.4 * type, pic.top + pic.height - 2 * type, type, kNumbers, 1));
  scene.items.push_back(textItem(text("Y, м"), pic.left + 0.3 * type, pic.top + 0.9 * type, type, kNumbers, -1));
}

// The field's body where the fit takes it in: its edge, and its centre.
void LessonView::addBody(LessonScene& scene) const {
  if (!bodyShown()) return;
  constexpr int kEdgePoints = 720;
  std::vector<ScenePoint> edge;
  edge.reserve(kEdgePoints + 1);
  // Points half a degree apart; the last repeats the first, so the outline closes.
  for (int k = 0; k <= kEdgePoints; ++k) {
    const double a = 2 * 3.14159265358979323846 * k / kEdgePoints;
    edge.push_back({m_view.px(m_body.cx + m_body.r * std::cos(a)), m_view.py(m_body.cy + m_body.r * std::sin(a))});
  }
  scene.items.push_back(path(std::move(edge), rgb(140, 140, 140), std::max(1.5, scene.layout.type / 9)));
  SceneItem centre;
  centre.kind = SceneItem::Dot;
  centre.x = m_view.px(m_body.cx);
  centre.y = m_view.py(m_body.cy);
  centre.r = 3;
  centre.fill = rgb(140, 140, 140);
  centre.colour = rgb(140, 140, 140);
  centre.clip = true;
  scene.items.push_back(centre);
}

void LessonView::addBoard(LessonScene& scene, const Board& board) const {
  const LayoutBox& b = scene.layout.board;
  const double type = scene.layout.type, pad = 0.6 * type, line = 1.25 * type;
  scene.items.push_back(box(b, kBoardGround, rgb(200, 200, 195), 1));
  double y = b.top + pad + 0.6 * line;
  scene.items.push_back(textItem(text("Финиш"), b.left + pad, y, 1.2 * type, kBlack, -1, true));
  y += 1.2 * line;
  const double width = b.width - 2 * pad;
  for (const std::string& l : wrap(text("(в скобках — без трения и упругости)"), width, type, false)) {
    scene.items.push_back(textItem(l, b.left + pad, y, type, kNumbers, -1));
    y += line;
  }
  y += 0.4 * line;
  // A board under the picture holds its rows in two columns.
  const bool under = b.width > b.height;
  const double columnWidth = under ? b.width / 2 : b.width;
  const double rowsTop = y;
  double left = b.left;
  int row = 0;
  for (const BoardRow& r : board.rows) {
    // The fourth row starts the right-hand column at the height of the first, so five rows stand
    // as three and two.
    if (under && row++ == 3) {
      left = b.left + columnWidth;
      y = rowsTop;
    }
    const double top = y - 0.6 * line;
    std::vector<std::string> rest;
    std::string times = r.time;
    if (!r.reason.empty()) {
      // A reason takes the place of the ideal time. An ideal time such as "1,234 с" is 8 bytes
      // long and goes beside the measured one, while an explanation reaches 16 bytes or more and
      // wraps below. The length is in bytes, so a Cyrillic letter counts twice.
      rest = wrap(r.reason, columnWidth - 2 * pad, type, false);
    } else if (r.ideal != "—" && r.ideal.find(' ') != std::string::npos && r.ideal.size() < 16) {
      times += "  (" + r.ideal + ")";
    } else if (r.ideal != "—") {
      rest = wrap("(" + r.ideal + ")", columnWidth - 2 * pad, type, false);
    }
    // Known before anything is drawn, because the winner's ground must come before the texts that
    // stand on it. It has to match the steps of y below: two lines, the wrapped ones and a gap of
    // 0.3.
    const double height = (2 + double(rest.size())) * line + 0.3 * line;
    if (r.rank == 1) scene.items.push_back(box({left + 2, top, columnWidth - 4, height}, kWinner, kWinner, 0));
    SceneItem swatch = path({{left + pad, y}, {left + pad + 1.4 * type, y}}, r.colour, std::max(3.0, type / 4));
    swatch.clip = false;
    scene.items.push_back(swatch);
    const std::string name = (r.rank == 1 ? "★ " : "") + r.name;
    scene.items.push_back(textItem(name, left + pad + 1.9 * type, y, type, kBlack, -1, true));
    y += line;
    scene.items.push_back(textItem(times, left + pad, y, type, r.rank ? kBlack : kNumbers, -1, r.rank > 0));
    y += line;
    for (const std::string& l : rest) {
      scene.items.push_back(textItem(l, left + pad, y, type, kNumbers, -1));
      y += line;
    }
    y += 0.3 * line;
  }
  scene.legend = b;
}

LessonScene LessonView::scene(const Model& m, const Panel& p, bool raceOver, bool arrivalNote) const {
  LessonScene scene;
  scene.layout = layout();
  scene.view = m_view;
  const LessonLayout& lay = scene.layout;
  const LayoutBox& pic = lay.picture;
  scene.items.push_back(box(pic, kWhite, kWhite, 0));
  if (m_lightShown) {
    addLight(scene);
    // The grid comes after the layers, which fill the whole width of the picture and would cover
    // it.
    addGrid(scene);
    return scene;
  }
  addGrid(scene);
  addBody(scene);
  auto inPicture = [&](double x, double y) { return pic.contains(x, y); };
  auto toScene = [&](const std::vector<CurvePoint>& pts) {
    std::vector<ScenePoint> out;
    out.reserve(pts.size());
    for (const CurvePoint& q : pts) {
      const ScenePoint s{m_view.px(q.x), m_view.py(q.y)};
      // Every point goes into the line, since a curve may leave the picture and return. Only the
      // points inside it are noted as drawn.
      out.push_back(s);
      if (inPicture(s.x, s.y)) scene.drawnPoints.push_back(s);
    }
    return out;
  };
  const double line = std::max(2.0, lay.type / 7);
  // From back to front: ghosts palest, then guides, then the live trails in full colour and half
  // as wide again, so that the running race stands out.
  for (const auto& race : m_ghosts)
    for (const Trail& t : race) scene.items.push_back(path(toScene(t.points), towardsWhite(t.colour, 0.72), line));
  for (int i = 1; i <= 4; ++i)
    if (!m_guides[i].empty()) scene.items.push_back(path(toScene(m_guides[i]), towardsWhite(m_colours[i], 0.45), line));
  for (const Trail& t : trails(m, p)) scene.items.push_back(path(toScene(t.points), t.colour, 1.5 * line));
  for (auto [x, y] : {std::pair{m_startX, m_startY}, std::pair{m_endX, m_endY}}) {
    SceneItem end;
    end.kind = SceneItem::Dot;
    end.x = m_view.px(x);
    end.y = m_view.py(y);
    end.r = lay.dot / 3;
    end.fill = kWhite;
    end.colour = kBlack;
    end.width = 2;
    end.clip = true;
    scene.items.push_back(end);
    if (inPicture(end.x, end.y)) scene.drawnPoints.push_back({end.x, end.y});
  }
  // The bodies, the arrived ones with their times in a column beside the end
  // point in the order of the board (they all stand there).
  const auto shown = bodies(m, p);
  // Made once and used both for the dots and for the board, so the times beside the end point and
  // the rows of the board keep the same order.
  const Board b = board(m, p, raceOver);
  int arrivedRow = 0;
  for (const BoardRow& r : b.rows) {
    const BodyShown& body = shown[r.trajectory];
    if (!body.shown) continue;
    SceneItem dot;
    dot.kind = SceneItem::Dot;
    dot.x = m_view.px(body.x);
    dot.y = m_view.py(body.y);
    dot.r = lay.dot / 2;
    dot.fill = m_colours[r.trajectory];
    dot.colour = kBlack;
    dot.width = 1.5;
    dot.clip = true;
    dot.text = std::to_string(r.trajectory);
    dot.size = 0.62 * lay.dot;
    dot.bold = true;
    scene.items.push_back(dot);
    if (inPicture(dot.x, dot.y)) scene.drawnPoints.push_back({dot.x, dot.y});
    if (!body.arrived) continue;
    // On the side of the end point with more room in the picture.
    const bool left = dot.x > pic.left + pic.width / 2;
    // Each arrived body moves the next time 1.2 type sizes down, so times at the same end point do
    // not overlap. Left of the point the text ends there, right of it it begins there.
    SceneItem t =
        textItem(r.time, dot.x + (left ? -0.9 : 0.9) * lay.dot, dot.y - 0.9 * lay.dot + arrivedRow * 1.2 * lay.type,
                 lay.type, m_colours[r.trajectory], left ? 1 : -1, true);
    t.clip = true;
    // On a pale ground, so that it reads over the guides.
    const double w = measure(t.text, t.size, true);
    SceneItem ground = box({left ? t.x - w - 3 : t.x - 3, t.y - 0.6 * t.size, w + 6, 1.2 * t.size}, kWhite, kWhite, 0);
    ground.alpha = 0.8;
    ground.clip = true;
    scene.items.push_back(ground);
    scene.items.push_back(t);
    ++arrivedRow;
  }
  if (arrivalNote)
    scene.items.push_back(textItem(text("Все тела пришли"), pic.left + pic.width / 2, pic.top + 1.2 * lay.type,
                                   1.2 * lay.type, kBlack, 0, true));
  addBoard(scene, b);
  return scene;
}

}  // namespace kalvo

namespace kalvo {

// ---- the light run ----

// The run traced anew from its start on a picture of our own, the same steps
// as "Свет" makes, until both rays have come as far as the run's (their
// travel times, which only grow, the same to the bit).
void LessonView::lightTraced(const Model& m, const Panel& p) {
  m_lightShown = true;
  // The form's Mx as typed; one that does not read as a positive scale
  // leaves the light run's own.
  const std::optional<double> mx = parseNumber(p.text(field::Mx), p.numberFormat());
  m_lightMx = mx && *mx > 0 && std::isfinite(*mx) ? *mx : kLightRunMx;
  m_rays = {};
  for (int n = -10; n <= 11; ++n) m_indices[size_t(layerIndex(n))] = m.light.K[size_t(layerIndex(n))].v;
  m_rays[0].colour = kRay1Colour;
  m_rays[1].colour = kRay2Colour;
  try {
    // A copy is traced, so the model's own rays stay at the end of their run. Both are set back to
    // time 0 in layer 9, heading down, before the first step.
    LightState L = m.light;
    StartRays(L, L.Xn, L.Xk);
    for (Ray* r : {&L.Ray1, &L.Ray2}) {
      r->Dir = -1;
      r->Time = 0;
      r->Layer = 9;
    }
    RecordingSurface traced(true);
    traced.setScale(-5, 5, 5, -5);
    // Checked between the step and the moving of the counters, so the rays stop at the run's own
    // times. The other ends are both rays having left the layers, or 1000 steps.
    for (int k = 0; k < 1000; ++k) {
      StepRays(L, traced);
      if (L.Ray1.Time >= m.light.Ray1.Time && L.Ray2.Time >= m.light.Ray2.Time) break;
      MoveRayCounters(L);
      if (!RayInside(L.Ray1) && !RayInside(L.Ray2)) break;
    }
    // The surface recorded every stroke, and the colour tells which ray a line belongs to. The
    // first line gives both its ends and each later one only its far end, which joins them into
    // one path. Doubling turns the surface's -5 to 5 into -10 to 10 metres.
    for (const RecordingSurface::Call& c : traced.calls()) {
      if (c.kind != RecordingSurface::Kind::Line) continue;
      LightRay& r = m_rays[c.colour == kRay1Colour ? 0 : 1];
      if (r.points.empty()) r.points.push_back({2 * c.a, 2 * c.b});
      r.points.push_back({2 * c.c, 2 * c.d});
    }
    m_rays[0].time = L.Ray1.Time.v;
    m_rays[1].time = L.Ray2.Time.v;
  } catch (const Fault&) {
    m_rays[0].points.clear();  // the run said why; no rays to show
    m_rays[1].points.clear();
  }
  fit();
}

// The square the form's picture shows at its Mx (at the light run's own 2 m/cm
// the whole stack of layers), widened to take in the rays.
void LessonView::fitLight() {
  // An Mx of 2 gives a square from -10 to 10 metres, which is exactly the stack of layers.
  const double half = 5 * m_lightMx;  // the form's picture is 10 cm across
  double l = -half, r = half, b = -half, t = half;
  // A ray that runs far out along a layer would flatten the stack to a line:
  // the view follows the rays to kLightReach (or the Mx square) at most.
  constexpr double kLightReach = 25;
  const double reach = std::max(kLightReach, half);
  for (const LightRay& ray : m_rays)
    for (const CurvePoint& q : ray.points) {
      // With an Mx of 2 the reach is 25, so a ray that runs out to x = 40 widens the view to 25
      // and is cut off there.
      l = std::max(-reach, std::min(l, q.x));
      r = std::min(reach, std::max(r, q.x));
      b = std::max(-reach, std::min(b, q.y));
      t = std::min(reach, std::max(t, q.y));
    }
  fitBox(l, b, r, t);
}

// Layers shaded by their index (the denser the darker), the index written on
// each (every fifth where the layers are too thin for the type), the
// boundaries, the rays in their colours with the normal at each crossing.
void LessonView::addLight(LessonScene& scene) const {
  const LayoutBox& pic = scene.layout.picture;
  const double type = scene.layout.type;
  double kMin = m_indices[1], kMax = m_indices[1];
  for (int n = -9; n <= 10; ++n) {
    kMin = std::min(kMin, m_indices[size_t(layerIndex(n))]);
    kMax = std::max(kMax, m_indices[size_t(layerIndex(n))]);
  }
  // A layer is one metre thick, so the scale is also its height in pixels. At type 18 a number
  // needs 23.4: layers of 30 pixels are all numbered, layers of 10 every fifth, and layers of 4
  // every tenth.
  const double layerPx = m_view.scale;
  const int every = layerPx >= 1.3 * type ? 1 : layerPx * 5 >= 1.3 * type ? 5 : 10;
  const char decimal = m_language == Language::English ? '.' : ',';
  for (int n = -9; n <= 10; ++n) {
    const double k = m_indices[size_t(layerIndex(n))];
    // The lowest index gives 0 and stays white, the highest gives 1 and gets the strongest shade.
    // Equal indices everywhere would divide by zero, so they count as 0.
    const double part = kMax > kMin ? (k - kMin) / (kMax - kMin) : 0;
    const double top = m_view.py(n), bottom = m_view.py(n - 1);
    SceneItem layer =
        box({pic.left, top, pic.width, bottom - top}, towardsWhite(rgb(70, 110, 200), 1 - 0.45 * part), 0, 0);
    layer.clip = true;
    scene.items.push_back(layer);
    SceneItem boundary = path({{pic.left, top}, {pic.left + pic.width, top}}, rgb(150, 160, 180), 1);
    scene.items.push_back(boundary);
    if ((n + 10) % every == 0 || every == 1) {
      SceneItem t =
          textItem(number(k, 3, decimal), pic.left + pic.width - 0.4 * type, (top + bottom) / 2, type, kBlack, 1);
      t.clip = true;
      scene.items.push_back(t);
    }
  }
  for (const LightRay& ray : m_rays) {
    std::vector<ScenePoint> pts;
    for (const CurvePoint& q : ray.points) {
      pts.push_back({m_view.px(q.x), m_view.py(q.y)});
      if (pic.contains(pts.back().x, pts.back().y)) scene.drawnPoints.push_back(pts.back());
    }
    // The first and last points are the ray's ends; each point between them is a crossing and gets
    // a dashed normal of 0.6 metres up and down.
    for (size_t k = 1; k + 1 < pts.size(); ++k) {
      SceneItem normal =
          path({{pts[k].x, pts[k].y - 0.6 * m_view.scale}, {pts[k].x, pts[k].y + 0.6 * m_view.scale}}, kNumbers, 1);
      normal.dashed = true;
      scene.items.push_back(normal);
    }
    scene.items.push_back(path(std::move(pts), ray.colour, std::max(2.0, type / 6)));
  }
  // At the boundary nearest the pointer: each ray's angles of incidence and
  // refraction there, from the vertical (the normal).
  if (pic.contains(m_pointer.x, m_pointer.y)) {
    const double boundary = std::round(m_view.my(m_pointer.y));
    int row = 0;
    for (const LightRay& ray : m_rays)
      for (size_t k = 1; k + 1 < ray.points.size(); ++k) {
        const CurvePoint a = ray.points[k - 1], q = ray.points[k], c = ray.points[k + 1];
        // Compared exactly: boundaries lie at whole metres, and only a crossing on the one nearest
        // the pointer counts.
        if (q.y != boundary) continue;
        const double degrees = 180 / 3.14159265358979323846;
        // Measured from the vertical, so 1 across and 1 down gives 45°. A ray running along the
        // boundary gives 90° without a division by zero.
        const double in = std::atan2(std::fabs(q.x - a.x), std::fabs(q.y - a.y)) * degrees;
        const double out = std::atan2(std::fabs(c.x - q.x), std::fabs(c.y - q.y)) * degrees;
        const bool back = (c.y - q.y) * (q.y - a.y) < 0;  // turned back: total reflection
        SceneItem t = textItem(
            "α " + number(in, 1, decimal) + "°  " + (back ? "↺ " : "β ") + number(out, 1, decimal) + "°",
            m_view.px(q.x) + 0.6 * type, m_view.py(q.y) - (0.8 + 1.2 * row++) * type, type, ray.colour, -1, true);
        t.clip = true;
        const double w = measure(t.text, type, true);
        SceneItem ground = box({t.x - 3, t.y - 0.6 * type, w + 6, 1.2 * type}, kWhite, kWhite, 0);
        ground.alpha = 0.85;
        ground.clip = true;
        scene.items.push_back(ground);
        scene.items.push_back(t);
        // One label for each ray, at its first crossing of that boundary, even if it comes back to
        // it later.
        break;
      }
  }
  // The legend of the rays, where the race's board stands.
  const LayoutBox& b = scene.layout.board;
  const double pad = 0.6 * type, line = 1.25 * type;
  scene.items.push_back(box(b, kBoardGround, rgb(200, 200, 195), 1));
  double y = b.top + pad + 0.6 * line;
  scene.items.push_back(textItem(text("Свет"), b.left + pad, y, 1.2 * type, kBlack, -1, true));
  y += 1.5 * line;
  for (int i = 0; i < 2; ++i) {
    SceneItem swatch =
        path({{b.left + pad, y}, {b.left + pad + 1.4 * type, y}}, m_rays[size_t(i)].colour, std::max(3.0, type / 4));
    swatch.clip = false;
    scene.items.push_back(swatch);
    scene.items.push_back(
        textItem(text(i == 0 ? "луч 1" : "луч 2"), b.left + pad + 1.9 * type, y, type, kBlack, -1, true));
    y += line;
    scene.items.push_back(textItem(seconds(m_rays[size_t(i)].time), b.left + pad, y, type, kBlack, -1));
    y += 1.4 * line;
  }
  for (const std::string& l : wrap(text("(цифры — показатель преломления слоя)"), b.width - 2 * pad, type, false)) {
    scene.items.push_back(textItem(l, b.left + pad, y, type, kNumbers, -1));
    y += line;
  }
  scene.legend = b;
}

}  // namespace kalvo

namespace kalvo {

bool MovePointAndStart(Panel& p, LessonView::Handle handle, double x, double y, const std::function<void()>& start) {
  if (handle == LessonView::Handle::None) return false;
  const TextField fx = handle == LessonView::Handle::Start ? field::Xn : field::Xk;
  const TextField fy = handle == LessonView::Handle::Start ? field::Yn : field::Yk;
  // Kept as typed, so a refused start gives the user back the exact text and not a number
  // formatted anew.
  const std::string oldX = p.text(fx), oldY = p.text(fy);
  // A dragged point lands on whole millimetres: 1.23456 is written as 1.235.
  auto mm = [](double v) { return std::round(v * 1000) / 1000; };
  p.setText(fx, formatNumber(mm(x), p.numberFormat()));
  p.setText(fy, formatNumber(mm(y), p.numberFormat()));
  start();
  // The running timer is the sign that the start was accepted. Otherwise the point goes back to
  // where it was, and the caller learns it from the false.
  if (p.timerOn()) return true;
  p.setText(fx, oldX);
  p.setText(fy, oldY);
  return false;
}

std::string sceneJson(const LessonScene& scene) {
  auto boxJson = [](const LayoutBox& b) { return nlohmann::json::array({b.left, b.top, b.width, b.height}); };
  nlohmann::json j;
  j["picture"] = boxJson(scene.layout.picture);
  j["board"] = boxJson(scene.layout.board);
  j["type"] = scene.layout.type;
  j["view"] = nlohmann::json::array({scene.view.scale, scene.view.x0, scene.view.y0});
  auto items = nlohmann::json::array();
  for (const SceneItem& it : scene.items) {
    nlohmann::json e;
    constexpr const char* kKinds[] = {"path", "dot", "text", "box"};
    // The kind is used as an index, so the names must stand in the order of the kinds in
    // `SceneItem`.
    e["k"] = kKinds[it.kind];
    e["c"] = it.colour;
    e["f"] = it.fill;
    e["a"] = it.alpha;
    e["w"] = it.width;
    // Written only when set, so a reader has to take a missing key as false.
    if (it.dashed) e["d"] = true;
    if (it.clip) e["cl"] = true;
    switch (it.kind) {
      case SceneItem::Path: {
        auto pts = nlohmann::json::array();
        for (const ScenePoint& q : it.points) {
          // One flat list x, y, x, y, rounded to a tenth of a pixel (12.345 becomes 12.3), which
          // keeps the text short for long trails.
          pts.push_back(std::round(q.x * 10) / 10);
          pts.push_back(std::round(q.y * 10) / 10);
        }
        e["p"] = std::move(pts);
        break;
      }
      case SceneItem::Box:
        e["x"] = it.x;
        e["y"] = it.y;
        // A box's own size is "bw" and "bh", because "w" already holds the width of its line.
        e["bw"] = it.w;
        e["bh"] = it.h;
        break;
      case SceneItem::Dot:
      case SceneItem::Text:
        e["x"] = it.x;
        e["y"] = it.y;
        e["r"] = it.r;
        e["t"] = it.text;
        e["s"] = it.size;
        e["b"] = it.bold;
        e["al"] = it.align;
        break;
    }
    items.push_back(std::move(e));
  }
  j["items"] = std::move(items);
  return j.dump();
}

}  // namespace kalvo
