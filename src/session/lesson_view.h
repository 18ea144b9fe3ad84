#pragma once
// The lesson view ("урок"): the race as a class sees it on a projector. The
// picture takes the room, the guides, trails and bodies drawn at the view's own
// fit, zoom and pan; a body that has arrived stands at its arrival point with
// its travel time beside it; the finish board beside the picture ranks the
// trajectories, with the ideal travel times (core/setup/ideal_times.h); earlier
// races stay as faded ghosts; a kept record of the positions replays the race.
//
// Only the view: the model runs on as it always does. The lesson view reads
// the model after each operation and tick and forms a scene (a draw list in
// the view's pixels) that the window and the page render as they are.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/controls.h"
#include "core/model.h"
#include "core/panel.h"
#include "core/setup/ideal_times.h"
#include "core/surface.h"
#include "io/setup_file.h"
#include "session/layout_rules.h"

namespace kalvo {

// ---- the room ----

// The type of the lesson view: 18 px at 1024×768, growing with the smaller
// ratio of the view to that size, times the teacher's Ctrl +/− zoom.
double lessonTypeSize(double width, double height, double textZoom);
// The text zoom steps of Ctrl + and Ctrl −, and its bounds.
inline constexpr double kTextZoomStep = 1.15;
inline constexpr double kMinTextZoom = 0.6, kMaxTextZoom = 2.5;

// The view (w × h pixels below the row of controls): the picture at the left,
// the finish board in a column at the right, as narrow as its texts allow.
struct LessonLayout {
  LayoutBox picture, board;
  double type = 18;  // px
  double dot = 22;   // a body's diameter, px
};
LessonLayout layLesson(double width, double height, double textZoom, double boardWidth);

// ---- the view's transform: metres to the picture's pixels, y up ----
struct ViewTransform {
  double scale = 10;      // px per m
  double x0 = 0, y0 = 0;  // the pixel of the point (0 m, 0 m)
  double px(double x) const { return x0 + x * scale; }
  double py(double y) const { return y0 - y * scale; }
  double mx(double px) const { return (px - x0) / scale; }
  double my(double py) const { return (y0 - py) / scale; }
};
// The box (in metres) fitted into the picture with a margin, equal scales.
ViewTransform fitView(const LayoutBox& picture, double left, double bottom, double right, double top);

// ---- the draw list ----
struct ScenePoint {
  double x, y;
};
struct SceneItem {
  enum Kind { Path, Dot, Text, Box } kind = Path;
  Rgb colour = 0;    // stroke, or the text's ink
  Rgb fill = 0;      // a dot's or box's filling
  double alpha = 1;  // of the stroke and fill
  double width = 1;  // stroke, px (0: none)
  bool dashed = false;
  std::vector<ScenePoint> points;  // a path's
  double x = 0, y = 0;             // a dot's centre, a text's anchor, a box's corner
  double r = 0, w = 0, h = 0;      // a dot's radius; a box's size
  std::string text;                // UTF-8, in the view's language; a dot's number, white inside it
  double size = 18;                // px
  bool bold = false;
  int align = 0;      // a text's anchor: -1 left, 0 centre, 1 right; vertically always its middle
  bool clip = false;  // clipped to the picture
};
struct LessonScene {
  LessonLayout layout;
  ViewTransform view;  // metres to the picture's pixels as drawn
  std::vector<SceneItem> items;
  // Every point drawn in the picture (guides, trails, ghosts, bodies, start
  // and end), in pixels: what no note may cover.
  std::vector<ScenePoint> drawnPoints;
  LayoutBox legend;  // the board, which carries the trajectories' colours
};

// A text's width in pixels at a type size: the front end's measure; without
// one an estimate of the program's sans serif type.
using TextMeasure = std::function<double(const std::string& text, double size, bool bold)>;
double estimatedTextWidth(const std::string& text, double size, bool bold);

// ---- the finish board ----
struct BoardRow {
  int trajectory = 0;  // 1..5
  Rgb colour = 0;
  std::string name;    // "1 прямая"
  std::string time;    // "2,850 с", "—", "…" while it runs
  std::string reason;  // why "—": "упала на плоскость" …
  std::string ideal;   // "2,848 с" or why there is none
  int rank = 0;        // 1 for the winner; 0 without a time
  double seconds = 0;  // the model's Tk, 0 without
};
struct Board {
  std::vector<BoardRow> rows;  // ranked: those with a time first
};

// ---- the view ----
class LessonView {
 public:
  // The kept positions: past this many samples every other one is dropped and
  // from then on only every second one kept (thinned by halves).
  static constexpr size_t kMaxSamples = 1 << 14;
  static constexpr int kGhostRaces = 3;
  static constexpr int kGuidePoints = 400;

  // What a click on button c changes in the view: a start that runs begins a
  // race, a preview shows the guides, a clearing takes the ghosts away.
  void afterClick(Command c, const Model& m, const Panel& p);
  // A real start: the race before becomes a ghost, the guides and the ideal
  // times of this one are formed, and the view fits itself to it.
  void raceStarted(const Model& m, const Panel& p);
  // The guides shown without a race ("Показать траектории").
  void previewed(const Model& m, const Panel& p);
  // Before any start: the guides as a preview of the form's set-up would
  // build them, on copies of its own (the model, the form and the pictures
  // stay as they are; a refusal is not said).
  void previewFrom(const Panel& p);
  // Nothing to show yet: no race, no guides, no light run.
  bool empty() const;
  // "Очистить графики": the ghosts go with the kept trails.
  void cleared();
  // After steps: the positions at T are kept (once per time).
  void record(const Model& m, const Panel& p);

  // ---- the view's size, fit, zoom and pan ----
  void setSize(double width, double height);
  void setTextZoom(double zoom);
  double textZoom() const { return m_textZoom; }
  // Each refits the view when it changes anything (the page sets both at
  // every frame: a zoom or pan must survive them).
  void setLanguage(Language language) {
    if (language == m_language) return;
    m_language = language;
    fit();
  }
  Language language() const { return m_language; }
  void setMeasure(TextMeasure measure) { m_measure = std::move(measure); }
  void fit();
  void zoomAt(double factor, double px, double py);
  void panBy(double dx, double dy);
  // Two pointers (fingers) moved from a0, b0 to a1, b1 (px): the view zooms
  // by the change of their distance and the point under their midpoint
  // follows the midpoint.
  void pinch(ScenePoint a0, ScenePoint b0, ScenePoint a1, ScenePoint b1);

  // ---- the field's body ----
  // Mass 2 as the form's picture draws it: the circle of radius Rz2 about
  // (0, −Rz); none in the plane field.
  struct FieldBody {
    bool exists = false;
    double cx = 0, cy = 0, r = 0;  // m
  };
  const FieldBody& fieldBody() const { return m_body; }
  // The body is taken into the fit, and drawn, while its radius is within
  // kBodyReach times the race's size (the larger side of the box of the start,
  // the end and the guides): farther, as at the default Rz = 6378 km, it
  // would shrink the race to a dot, and its edge runs as a straight line far
  // below the race anyway.
  static constexpr double kBodyReach = 10;
  bool bodyShown() const;
  const ViewTransform& transform() const { return m_view; }
  LessonLayout layout() const;

  // ---- replay ----
  // The time the kept positions reach, and the replay: the bodies stand where
  // they were at `t`, the board shows the times reached by then.
  double recordedUntil() const { return m_samples.empty() ? 0 : m_samples.back().t; }
  double recordedFrom() const { return m_samples.empty() ? 0 : m_samples.front().t; }
  void replayAt(double t) { m_replay = t; }
  void endReplay() { m_replay.reset(); }
  std::optional<double> replayTime() const { return m_replay; }
  size_t keptSamples() const { return m_samples.size(); }
  std::vector<double> keptTimes() const;
  size_t keptEvery() const { return m_every; }

  struct BodyShown {
    bool shown = false;
    double x = 0, y = 0;  // m
    bool arrived = false;
    double tk = 0;  // s
  };
  // Where the bodies stand at the time shown (the replay's or the last kept).
  std::array<BodyShown, 6> bodies(const Model& m, const Panel& p) const;
  Board board(const Model& m, const Panel& p, bool raceOver) const;

  // The pointer over the picture (px), for the light run's angles at the
  // layer under it; outside the picture: none.
  void setPointer(double x, double y) { m_pointer = {x, y}; }

  // ---- the start and end points under the pointer ----
  enum class Handle { None, Start, End };
  Handle handleAt(const Model& m, double px, double py) const;

  // The whole view as a draw list; `raceOver` when the run has stopped at
  // the arrival (or every racer has arrived).
  LessonScene scene(const Model& m, const Panel& p, bool raceOver, bool arrivalNote) const;

  // ---- the light run ----
  // After "Свет" (and at each question between its layers): the rays as far
  // as the run has traced them, the layers and their indices; a start, a
  // preview or a clearing shows the race again.
  // The view fits the rays and the square the form's picture shows at the
  // form's Mx (10 cm across, Mx m/cm): [−5·Mx, 5·Mx] m both ways.
  void lightTraced(const Model& m, const Panel& p);
  double lightMx() const { return m_lightMx; }
  bool lightShown() const { return m_lightShown; }
  struct LightRay {
    Rgb colour = 0;
    std::vector<CurvePoint> points;  // the start, then every crossing, m
    double time = 0;                 // s
  };
  const std::array<LightRay, 2>& rays() const { return m_rays; }

  // What has been formed of the race (for tests).
  const std::array<std::vector<CurvePoint>, 5>& guides() const { return m_guides; }
  const std::array<IdealTravelTime, 4>& idealTimes() const { return m_ideal; }
  size_t ghostRaces() const { return m_ghosts.size(); }

 private:
  struct Sample {
    double t;
    std::array<float, 10> xy;  // x, y of bodies 1..5 (float: a pixel is far coarser)
  };
  struct Trail {
    Rgb colour;
    std::vector<CurvePoint> points;
  };
  void keep(const Sample& s);
  void formGuides(const Model& m, const Panel& p);
  double shownTime(const Model& m) const;
  std::vector<Trail> trails(const Model& m, const Panel& p) const;
  double boardWidth(double type) const;
  double measure(const std::string& s, double size, bool bold) const;
  std::vector<std::string> wrap(const std::string& s, double width, double size, bool bold) const;
  void addBoard(LessonScene& scene, const Board& board) const;
  void addGrid(LessonScene& scene) const;
  void addLight(LessonScene& scene) const;
  void fitLight();
  void fitBox(double l, double b, double r, double t);
  void raceBox(double& l, double& b, double& r, double& t) const;
  void addBody(LessonScene& scene) const;
  std::string seconds(double s) const;
  const char* text(const char* russian) const;

  std::array<std::vector<CurvePoint>, 5> m_guides;  // 1..4 at [i]; [0] unused
  std::array<IdealTravelTime, 4> m_ideal{};
  std::array<Rgb, 6> m_colours{};
  std::array<bool, 6> m_ghostOn{};  // the trajectories of the race that becomes a ghost
  std::vector<Sample> m_samples;
  size_t m_every = 1, m_skipped = 0;
  std::vector<std::vector<Trail>> m_ghosts;  // the earliest first
  std::optional<double> m_replay;
  bool m_lightShown = false;
  ScenePoint m_pointer{-1, -1};
  std::array<LightRay, 2> m_rays{};
  std::array<double, 22> m_indices{};  // K(n) at [n + 10]
  double m_startX = 0, m_startY = 0, m_endX = 0, m_endY = 0;
  FieldBody m_body;
  static constexpr double kLightRunMx = 2;  // m/cm, the scale the light run draws at in the form
  double m_lightMx = kLightRunMx;
  bool m_race = false;  // a race has started since the last clearing
  double m_width = 1024, m_height = 700, m_textZoom = 1;
  ViewTransform m_view;
  bool m_fitted = false;
  Language m_language = Language::Russian;
  TextMeasure m_measure;
};

// A start or end point dragged to (x, y) m: its fields take the point (to the
// millimetre) and `start` starts a race from it; a start that refuses the
// geometry (it has said why, stepping stays off) gets the fields back as they
// were. True when the race runs.
bool MovePointAndStart(Panel& p, LessonView::Handle handle, double x, double y, const std::function<void()>& start);

// The scene as JSON for the page's script: {"picture": [l, t, w, h], "board":
// [...], "items": [{"k": kind, ...}]}, the keys of SceneItem shortened.
std::string sceneJson(const LessonScene& scene);

// The view's own texts in English (the Russian are the program's own).
const char* lessonTextInEnglish(const char* russian);

}  // namespace kalvo
