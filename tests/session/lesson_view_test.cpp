// The lesson view's rules: the picture's share of the room and its type, the
// board that never covers a drawn point, the finish against the model's Tk,
// the ideal times on the board, replay against a fresh run, bounded memory,
// ghosts, fit, zoom and pan.
#include "session/lesson_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/integration/race_end.h"
#include "core/memory_panel.h"
#include "core/setup/window_load.h"
#include "core/taking_part.h"
#include "io/data_file.h"
#include "io/setup_panel.h"
#include "session/session.h"
#include "session_over_memory.h"
#include "test_folder.h"

namespace kalvo {
namespace {

// A row of controls above the view, as the window lays it out.
constexpr double kControlRow = 44;

// A session over a panel in memory with the lesson view beside it, fed as
// the window feeds it: each click, then each tick.
struct Lesson : SessionOverMemory {
  explicit Lesson(const std::string& example = {}) {
    if (!example.empty()) {
      const auto setup = readSetupFile(std::filesystem::path(KALVO_EXAMPLES_DIR) / example);
      EXPECT_FALSE(applySetup(std::get<SetupFile>(setup), panel));
    }
    session.setPace(Tempo::Pace::Maximum);
  }

  void click(Command c) {
    session.click(c);
    lesson.afterClick(c, session.model(), panel);
  }
  // Ticks until stepping stops (the pause at the arrival) or `ticks` have run.
  void run(int ticks = 20000) {
    for (int k = 0; k < ticks && panel.timerOn(); ++k) {
      session.tick();
      lesson.record(session.model(), panel);
    }
  }
  bool over() const { return EveryRacerArrived(session.model(), panel); }
  LessonScene scene() const { return lesson.scene(session.model(), panel, over(), false); }

  LessonView lesson;
};

struct Room {
  double width, height;  // the window's
};

// The picture takes at least 70 % of the window, the type is 18 px at least,
// a body's dot 14 px, and the board, which carries the legend's colours,
// covers no point drawn in the picture: guides, trails, ghosts, bodies, the
// start and the end, at the end of the race and with a ghost under it.
void expectRoomKept(Lesson& l, Room room, const std::string& what) {
  l.lesson.setSize(room.width, room.height - kControlRow);
  const LessonScene s = l.scene();
  const LessonLayout& lay = s.layout;
  EXPECT_GE(lay.picture.width * lay.picture.height, 0.70 * room.width * room.height) << what;
  EXPECT_GE(lay.type, 18.0) << what;
  EXPECT_GE(lay.dot, 14.0) << what;
  EXPECT_FALSE(s.drawnPoints.empty()) << what;
  const LayoutBox& b = s.legend;
  ASSERT_GT(b.width, 0) << what;
  for (const ScenePoint& p : s.drawnPoints) {
    ASSERT_FALSE(b.contains(p.x, p.y)) << what << ": a point at " << p.x << ", " << p.y;
    ASSERT_TRUE(lay.picture.contains(p.x, p.y)) << what;
  }
  for (const SceneItem& it : s.items)
    if (it.kind == SceneItem::Text) {
      EXPECT_GE(it.size, 18.0) << what << ": " << it.text;
    }
}

TEST(LessonView, TheRoomAndTheBoardForTheDefaultRaceAndEveryExample) {
  std::vector<std::string> setups = {""};
  for (const auto& e : std::filesystem::directory_iterator(KALVO_EXAMPLES_DIR))
    if (e.path().extension() == ".kalvo") setups.push_back(e.path().filename().string());
  ASSERT_EQ(setups.size(), 15u);
  for (const std::string& setup : setups) {
    Lesson l(setup);
    l.click(Command::Start);
    l.run(3000);
    l.click(Command::Start);  // the first race as a ghost under the second
    l.run(3000);
    for (Room room : {Room{1024, 768}, Room{1920, 1080}})
      expectRoomKept(l, room, (setup.empty() ? "default" : setup) + " at " + std::to_string(int(room.width)));
  }
}

// The text zoom scales the type; the picture keeps its share at 1024×768 up
// to the largest zoom a step below the bound.
TEST(LessonView, TypeScalesWithTheRoomAndTheZoom) {
  EXPECT_DOUBLE_EQ(lessonTypeSize(1024, 768 - kControlRow, 1), 18);
  EXPECT_NEAR(lessonTypeSize(1920, 1080 - kControlRow, 1), 18 * (1080 - kControlRow) / 768, 1e-9);
  EXPECT_DOUBLE_EQ(lessonTypeSize(1024, 724, 1.15), 18 * 1.15);
  LessonView v;
  v.setTextZoom(100);
  EXPECT_EQ(v.textZoom(), kMaxTextZoom);
  v.setTextZoom(0);
  EXPECT_EQ(v.textZoom(), kMinTextZoom);
}

// The default race: the bodies that arrived stand at their arrival points,
// the board ranks them by the model's Tk with the winner first, the free
// body, which falls past the end, says why it has no time, and the ideal
// times stand beside the measured ones.
TEST(LessonView, TheFinishBoardFollowsTheModelsTravelTimes) {
  Lesson l;
  l.click(Command::Start);
  l.run();
  ASSERT_TRUE(l.over());
  const Model& m = l.model();
  const auto bodies = l.lesson.bodies(m, l.panel);
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(bodies[i].arrived) << i;
    EXPECT_EQ(bodies[i].x, m.Xka[i].v);
    EXPECT_EQ(bodies[i].y, m.Yka[i].v);
    EXPECT_EQ(bodies[i].tk, m.Tk[i].v);
  }
  const Board b = l.lesson.board(m, l.panel, true);
  ASSERT_EQ(b.rows.size(), 5u);
  const int order[5] = {2, 3, 4, 1, 5};  // 2,405 < 2,43 < 2,47 < 2,85; the free body none
  for (int k = 0; k < 5; ++k) EXPECT_EQ(b.rows[size_t(k)].trajectory, order[k]);
  EXPECT_EQ(b.rows[0].rank, 1);
  EXPECT_EQ(b.rows[0].time, "2,405 с");
  EXPECT_EQ(b.rows[0].ideal, "2,402 с");
  EXPECT_EQ(b.rows[3].time, "2,850 с");
  EXPECT_EQ(b.rows[3].ideal, "2,848 с");
  EXPECT_EQ(b.rows[4].time, "—");
  EXPECT_EQ(b.rows[4].reason, "не доходит до Xк");
  EXPECT_EQ(b.rows[4].rank, 0);
  // The winner's row is marked, and its time stands beside its frozen body.
  const LessonScene s = l.scene();
  int marked = 0, times = 0;
  for (const SceneItem& it : s.items) {
    if (it.kind != SceneItem::Text) continue;
    marked += it.text == "★ 2 циклоида";
    times += it.text == "2,405 с";
  }
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(times, 1);
}

struct ReasonCase {
  const char* name;
  std::function<void(Lesson&)> arrange;
  int trajectory;
  std::string reason, ideal;
};
void PrintTo(const ReasonCase& c, std::ostream* os) { *os << c.name; }
class BoardReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(BoardReason, SaysWhyThereIsNoTime) {
  const ReasonCase& c = GetParam();
  Lesson l;
  c.arrange(l);
  l.click(Command::Start);
  l.run();
  const Board b = l.lesson.board(l.model(), l.panel, true);
  for (const BoardRow& r : b.rows) {
    if (r.trajectory != c.trajectory) continue;
    EXPECT_EQ(r.time, c.reason.empty() ? r.time : "—");
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_EQ(r.ideal, c.ideal);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardReason,
                         ::testing::Values(ReasonCase{"SwitchedOff",
                                                      [](Lesson& l) { l.panel.setChecked(trajectoryOn(1), false); }, 1,
                                                      "выключена", "—"},
                                           ReasonCase{"Friction", [](Lesson& l) { l.panel.setText(field::Kj, "0,5"); },
                                                      1, "", "не имеет смысла при трении Kj"},
                                           ReasonCase{"Mass3", [](Lesson& l) { l.panel.setChecked(kMass3, true); }, 3,
                                                      "", "не имеет смысла при m3, q3"},
                                           // In the plane field the free body falls onto the plane through mass 2.
                                           ReasonCase{"FreeBodyOnThePlane",
                                                      [](Lesson& l) {
                                                        l.panel.select(kPlaneField);
                                                        l.panel.setText(field::Rz, "0,01");
                                                        for (int i = 1; i <= 4; ++i)
                                                          l.panel.setChecked(trajectoryOn(i), false);
                                                      },
                                                      5, "упала на плоскость", "—"}),
                         [](const auto& row) { return std::string(row.param.name); });

// Replay: at kept times the bodies stand where a fresh run stands at that
// time (to the float the positions are kept in), and the board shows only the
// times reached by then.
TEST(LessonView, ReplayShowsTheBodiesWhereAFreshRunHasThem) {
  Lesson l;
  l.session.setPace(Tempo::Pace::StepPerTick);
  l.click(Command::Start);
  l.run();
  const std::vector<double> kept = l.lesson.keptTimes();
  ASSERT_GT(kept.size(), 100u);
  Lesson fresh;
  fresh.click(Command::Start);
  int checked = 0;
  for (double part : {0.1, 0.3, 0.5, 0.7, 0.8, 0.9, 0.99}) {
    const double t = kept[size_t(part * double(kept.size() - 1))];
    l.lesson.replayAt(t);
    while (fresh.model().T.v < t) fresh.click(Command::OneStep);
    ASSERT_EQ(fresh.model().T.v, t);
    const auto shown = l.lesson.bodies(l.model(), l.panel);
    for (int i = 1; i <= 5; ++i) {
      if (shown[i].arrived) {
        EXPECT_LE(l.model().Tk[i].v, t);
        EXPECT_EQ(shown[i].x, l.model().Xka[i].v);
        continue;
      }
      EXPECT_EQ(shown[i].x, double(float(X(fresh.model().Sv, i).v))) << i << " at " << t;
      EXPECT_EQ(shown[i].y, double(float(Y(fresh.model().Sv, i).v))) << i << " at " << t;
      ++checked;
    }
    const Board b = l.lesson.board(l.model(), l.panel, false);
    for (const BoardRow& r : b.rows) EXPECT_TRUE(r.seconds == 0 || r.seconds <= t) << t;
  }
  EXPECT_GT(checked, 20);
  // Between the cycloid's arrival (2,405 s) and the parabola's (2,43 s) only
  // the cycloid has a time.
  l.lesson.replayAt(2.42);
  const Board mid = l.lesson.board(l.model(), l.panel, false);
  EXPECT_EQ(mid.rows[0].trajectory, 2);
  EXPECT_EQ(mid.rows[0].rank, 1);
  EXPECT_EQ(mid.rows[1].rank, 0);
  l.lesson.endReplay();
  EXPECT_EQ(l.lesson.board(l.model(), l.panel, true).rows[3].rank, 4);
}

// The kept positions stay bounded however long a run lasts: thinned by
// halves, the first always kept, the rest evenly spaced.
TEST(LessonView, KeptPositionsAreThinnedByHalves) {
  Lesson l;
  l.click(Command::Start);
  Model m = l.model();
  const size_t total = 5 * LessonView::kMaxSamples + 123;
  for (size_t k = 1; k <= total; ++k) {
    m.T = double(k) * 1e-3;
    l.lesson.record(m, l.panel);
    ASSERT_LT(l.lesson.keptSamples(), LessonView::kMaxSamples);
  }
  EXPECT_EQ(l.lesson.keptEvery(), 8u);
  EXPECT_GT(l.lesson.keptSamples(), LessonView::kMaxSamples / 2);
  EXPECT_EQ(l.lesson.recordedFrom(), 0);
  EXPECT_NEAR(l.lesson.recordedUntil(), double(total) * 1e-3, 8e-3);
}

// A new start leaves the race before as a ghost, at most a few of them;
// "Очистить графики" clears them.
TEST(LessonView, EarlierRacesStayAsGhostsUntilCleared) {
  Lesson l;
  for (int k = 0; k < 5; ++k) {
    l.click(Command::Start);
    l.run(200);
  }
  EXPECT_EQ(l.lesson.ghostRaces(), size_t(LessonView::kGhostRaces));
  l.click(Command::ClearGraphs);
  EXPECT_EQ(l.lesson.ghostRaces(), 0u);
}

// The fit shows the start and the end inside the picture whatever Xk; zoom
// keeps the point under the pointer; pan moves by the pixels dragged.
TEST(LessonView, FitZoomAndPan) {
  Lesson l;
  l.panel.setText(field::Xk, "20");
  l.click(Command::Start);
  l.lesson.setSize(1024, 724);
  const auto& v = l.lesson.transform();
  const LayoutBox pic = l.lesson.layout().picture;
  for (auto [x, y] : {std::pair{-9.0, 9.0}, std::pair{20.0, -2.455}}) EXPECT_TRUE(pic.contains(v.px(x), v.py(y)));
  const double mx = v.mx(300), my = v.my(200);
  l.lesson.zoomAt(2, 300, 200);
  EXPECT_NEAR(l.lesson.transform().mx(300), mx, 1e-9);
  EXPECT_NEAR(l.lesson.transform().my(200), my, 1e-9);
  const double before = l.lesson.transform().px(0);
  l.lesson.panBy(25, -10);
  EXPECT_NEAR(l.lesson.transform().px(0), before + 25, 1e-9);
  EXPECT_EQ(l.lesson.handleAt(l.model(), l.lesson.transform().px(-9), l.lesson.transform().py(9)),
            LessonView::Handle::Start);
  l.lesson.fit();
  EXPECT_TRUE(pic.contains(l.lesson.transform().px(20), l.lesson.transform().py(-2.455)));
}

TEST(LessonView, SpeaksEnglish) {
  Lesson l;
  l.lesson.setLanguage(Language::English);
  l.click(Command::Start);
  l.run();
  const Board b = l.lesson.board(l.model(), l.panel, true);
  EXPECT_EQ(b.rows[0].name, "2 cycloid");
  EXPECT_EQ(b.rows[0].time, "2.405 s");
  EXPECT_EQ(b.rows[4].reason, "does not reach Xk");
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// The light run in the lesson view: the rays traced as far as the run went,
// to the bit of its own crossings, the layers with their indices, the rays'
// legend instead of the board; a start shows the race again.
TEST(LessonView, TheLightRunShowsLayersRaysAndTheirLegend) {
  Lesson l;
  l.panel.setChecked(kAutoPn, true);
  l.click(Command::Light);
  ASSERT_TRUE(l.lesson.lightShown());
  const auto& rays = l.lesson.rays();
  ASSERT_GT(rays[0].points.size(), 5u);
  EXPECT_EQ(rays[0].points.front().x, -10);
  EXPECT_EQ(rays[0].points.front().y, 10);
  // Ray 1 leaves through the top at x ≈ 4,32 m after 35,289 s (the default medium).
  EXPECT_NEAR(rays[0].points.back().x, 4.32, 0.005);
  EXPECT_EQ(rays[0].points.back().y, 10);
  EXPECT_EQ(rays[0].time, l.model().light.Ray1.Time.v);
  EXPECT_EQ(rays[1].time, l.model().light.Ray2.Time.v);
  l.lesson.setSize(1024, 724);
  const LessonScene s = l.scene();
  int legend = 0, board = 0, indices = 0;
  for (const SceneItem& it : s.items) {
    if (it.kind != SceneItem::Text) continue;
    legend += it.text == "луч 1" || it.text == "луч 2";
    board += it.text == "Финиш";
    indices += it.text == "2,000" || it.text == "1,000";
  }
  EXPECT_EQ(legend, 2);
  EXPECT_EQ(board, 0);
  EXPECT_GE(indices, 1);
  for (const ScenePoint& p : s.drawnPoints) EXPECT_FALSE(s.legend.contains(p.x, p.y));
  l.click(Command::Start);
  EXPECT_FALSE(l.lesson.lightShown());
}

// A light run the user stops after two layers: the rays stop where it did.
TEST(LessonView, TheLightRunStoppedEarlyIsTracedAsFarAsItWent) {
  Lesson l;
  l.panel.queueAnswers({true, false});
  l.click(Command::Light);
  const auto& rays = l.lesson.rays();
  ASSERT_EQ(rays[0].points.size(), 3u) << "the start and two crossings";
  EXPECT_EQ(rays[0].points.back().y, 8);
  EXPECT_EQ(rays[0].time, l.model().light.Ray1.Time.v);
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// A dragged start point: its fields take the point to the millimetre and a
// race runs from it; below the end the start refuses the cycloid, says so,
// and the fields are as they were.
TEST(LessonView, DraggedPointsMoveTheFieldsOrSnapBack) {
  Lesson l;
  auto start = [&] { l.click(Command::Start); };
  EXPECT_TRUE(MovePointAndStart(l.panel, LessonView::Handle::Start, -8.12345, 7.5, start));
  EXPECT_EQ(l.panel.text(field::Xn), "-8,123");
  EXPECT_EQ(l.panel.text(field::Yn), "7,5");
  EXPECT_EQ(l.model().Xn.v, -8.123);
  EXPECT_EQ(l.lesson.guides()[1].front().x, -8.123) << "the race's guides start there";
  l.panel.setTimer(false);
  EXPECT_FALSE(MovePointAndStart(l.panel, LessonView::Handle::Start, -8, -4, start));
  ASSERT_EQ(l.panel.messages().size(), 1u);
  EXPECT_EQ(l.panel.messages()[0].text, "При Yn=Yk не возможно построить циклоиду");
  EXPECT_EQ(l.panel.text(field::Xn), "-8,123");
  EXPECT_EQ(l.panel.text(field::Yn), "7,5");
  EXPECT_TRUE(MovePointAndStart(l.panel, LessonView::Handle::End, 12, -3, start));
  EXPECT_EQ(l.panel.text(field::Xk), "12");
  EXPECT_FALSE(MovePointAndStart(l.panel, LessonView::Handle::None, 0, 0, start));
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// Before any start the view shows the set-up's guides, built on copies: the
// model, the form's read-outs and its pictures stay as they were.
TEST(LessonView, BeforeTheFirstStartThePreviewOnCopies) {
  Lesson l;
  EXPECT_TRUE(l.lesson.empty());
  const std::string r2 = l.panel.text(field::R2);
  const long drawn = l.panel.picture1().counts().point;
  l.lesson.previewFrom(l.panel);
  EXPECT_FALSE(l.lesson.empty());
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(l.lesson.guides()[size_t(i)].size(), size_t(LessonView::kGuidePoints)) << i;
  EXPECT_EQ(l.lesson.guides()[2].front().x, -9);
  EXPECT_EQ(l.model().Xn.v, 0) << "the model has read nothing";
  EXPECT_EQ(l.panel.text(field::R2), r2);
  EXPECT_EQ(l.panel.picture1().counts().point, drawn);
  EXPECT_TRUE(l.panel.messages().empty());
  // A set-up the start would refuse shows nothing, and says nothing either.
  Lesson refused;
  refused.panel.setText(field::Yk, "10");
  refused.lesson.previewFrom(refused.panel);
  EXPECT_TRUE(refused.lesson.empty());
  EXPECT_TRUE(refused.panel.messages().empty());
}

// The pointer over a boundary: each ray's angles there, from the normal.
TEST(LessonView, TheLightRunsAnglesAtTheBoundaryUnderThePointer) {
  Lesson l;
  l.panel.setChecked(kAutoPn, true);
  l.click(Command::Light);
  l.lesson.setSize(1024, 724);
  const ViewTransform& v = l.lesson.transform();
  l.lesson.setPointer(v.px(0), v.py(9));
  const auto& ray = l.lesson.rays()[0];
  ASSERT_GT(ray.points.size(), 2u);
  // The first crossing of ray 1, at ordinate 9: in at 45° from (−10, 10) to (−9, 9).
  ASSERT_EQ(ray.points[1].y, 9);
  std::vector<std::string> angles;
  for (const SceneItem& it : l.scene().items)
    if (it.kind == SceneItem::Text && it.text.rfind("α", 0) == 0) angles.push_back(it.text);
  ASSERT_FALSE(angles.empty());
  EXPECT_EQ(angles[0].substr(0, angles[0].find("°")), "α 45,0");
}

}  // namespace
}  // namespace kalvo

namespace kalvo {
namespace {

// The field's body (mass 2: the circle of radius Rz2 about (0, −Rz)) is
// drawn and fitted into the picture while its radius is within kBodyReach
// times the race's size: not at the default Rz = 6378 km, where the fit is
// the race's alone; at Rz = 4 m (the Kepler orbit) the whole circle stands
// in the picture with the start and the end; at Rz just past the reach it is
// left out; in the plane field there is no body.
TEST(LessonView, TheFitTakesInTheFieldsBodyWhereItIsNear) {
  struct Case {
    const char* name;
    std::string example;
    const char* rz;  // the field Rz (times 10^ExpRz); null: as the set-up has it
    const char* expRz;
    bool plane;
    bool shown;
  };
  const Case cases[] = {
      {"default Rz", "", nullptr, nullptr, false, false},
      {"Kepler", "10-kepler.kalvo", nullptr, nullptr, false, true},
      {"Rz 50 m", "", "50", "0", false, true},
      {"Rz far past the reach", "", "5", "3", false, false},
      {"plane field", "", "50", "0", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lesson l(c.example);
    if (c.rz) {
      l.panel.setText(field::Rz, c.rz);
      l.panel.setText(field::ExpRz, c.expRz);
    }
    if (c.plane) l.panel.select(kPlaneField);
    l.lesson.setSize(1024, 724);
    l.click(Command::Start);
    ASSERT_TRUE(l.panel.timerOn());
    const LessonView::FieldBody& body = l.lesson.fieldBody();
    EXPECT_EQ(body.exists, !c.plane);
    EXPECT_EQ(l.lesson.bodyShown(), c.shown);
    const LessonScene s = l.scene();
    const LayoutBox pic = s.layout.picture;
    const ViewTransform& v = l.lesson.transform();
    for (auto [x, y] : {std::pair{l.model().Xn.v, l.model().Yn.v}, std::pair{l.model().Xk.v, l.model().Yk.v}})
      EXPECT_TRUE(pic.contains(v.px(x), v.py(y)));
    // The body's edge as a path of its own grey, every point in the picture.
    int edges = 0;
    for (const SceneItem& it : s.items) {
      if (it.kind != SceneItem::Path || it.points.size() < 700) continue;
      ++edges;
      for (const ScenePoint& q : it.points) EXPECT_TRUE(pic.contains(q.x, q.y)) << q.x << ", " << q.y;
      EXPECT_NEAR(std::hypot(v.mx(it.points[0].x) - body.cx, v.my(it.points[0].y) - body.cy), body.r, 1e-6 * body.r);
    }
    EXPECT_EQ(edges, c.shown ? 1 : 0);
    if (c.shown) {
      EXPECT_DOUBLE_EQ(body.cy, -l.model().Rz.v);
      EXPECT_DOUBLE_EQ(body.r, l.model().Rz2.v);
    } else {
      // The race alone fills the picture: its guides span most of its width
      // or its height.
      double l0 = 1e300, r0 = -1e300, b0 = 1e300, t0 = -1e300;
      for (const auto& g : l.lesson.guides())
        for (const CurvePoint& q : g) {
          l0 = std::min(l0, q.x);
          r0 = std::max(r0, q.x);
          b0 = std::min(b0, q.y);
          t0 = std::max(t0, q.y);
        }
      EXPECT_GT(std::max((r0 - l0) * v.scale / pic.width, (t0 - b0) * v.scale / pic.height), 0.7);
    }
  }
}

// Two fingers: the view zooms by the change of their distance, the point
// under their midpoint follows it; a pinch leaves the form's Mx as typed.
TEST(LessonView, APinchZoomsAboutTheFingersAndPansWithThem) {
  Lesson l;
  l.lesson.setSize(1024, 724);
  l.click(Command::Start);
  const std::string mx = l.panel.text(field::Mx);
  const ViewTransform before = l.lesson.transform();
  // Apart from 100 px to 250 px, the midpoint moved from (400, 300) to (430, 280).
  l.lesson.pinch({350, 300}, {450, 300}, {305, 280}, {555, 280});
  const ViewTransform& after = l.lesson.transform();
  EXPECT_NEAR(after.scale, before.scale * 2.5, 1e-9 * before.scale);
  EXPECT_NEAR(after.mx(430), before.mx(400), 1e-9);
  EXPECT_NEAR(after.my(280), before.my(300), 1e-9);
  // Fingers on one spot only pan.
  l.lesson.pinch({500, 500}, {500, 500}, {510, 490}, {510, 490});
  EXPECT_NEAR(l.lesson.transform().scale, after.scale, 1e-12);
  EXPECT_EQ(l.panel.text(field::Mx), mx);
  // The page sets the size, the language and the text zoom at every frame:
  // the same ones keep the zoom; another language fits anew.
  const double zoomed = l.lesson.transform().scale;
  l.lesson.setSize(1024, 724);
  l.lesson.setLanguage(Language::Russian);
  l.lesson.setTextZoom(1);
  EXPECT_EQ(l.lesson.transform().scale, zoomed);
  l.lesson.setLanguage(Language::English);
  EXPECT_NEAR(l.lesson.transform().scale, before.scale, 1e-9 * before.scale);
}

// The light run in the lesson view shows the square the form's picture shows
// at the Mx typed in the form ([−5·Mx, 5·Mx] m) and the rays (as far as 25 m
// or the square sideways), fitted: at Mx = 2 the stack of layers and ray 2's
// run to the right; at Mx = 6 the view spans ±30 m; an Mx that is no positive
// number leaves the light run's own 2 m/cm.
TEST(LessonView, TheLightRunHonoursTheFormsMx) {
  struct Case {
    const char* mx;
    double half;  // m
  };
  std::map<std::string, double> scale;
  for (const Case& c : {Case{"2", 10}, Case{"6", 30}, Case{"4,5", 22.5}, Case{"0", 10}, Case{"x", 10}}) {
    SCOPED_TRACE(c.mx);
    Lesson l;
    l.panel.setChecked(kAutoPn, true);
    l.panel.setText(field::Mx, c.mx);
    l.lesson.setSize(1024, 724);
    l.click(Command::Light);
    ASSERT_TRUE(l.lesson.lightShown());
    EXPECT_DOUBLE_EQ(l.lesson.lightMx(), c.half / 5);
    const LayoutBox pic = l.lesson.layout().picture;
    const ViewTransform& v = l.lesson.transform();
    scale[c.mx] = v.scale;
    double left = -c.half, right = c.half, bottom = -c.half, top = c.half;
    const double reach = std::max(25.0, c.half);
    for (const auto& ray : l.lesson.rays())
      for (const CurvePoint& q : ray.points) {
        left = std::min(left, std::max(-reach, q.x));
        right = std::max(right, std::min(reach, q.x));
        bottom = std::min(bottom, q.y);
        top = std::max(top, q.y);
      }
    for (auto [x, y] : {std::pair{left, bottom}, std::pair{left, top}, std::pair{right, bottom}, std::pair{right, top}})
      EXPECT_TRUE(pic.contains(v.px(x), v.py(y))) << x << ", " << y;
    // Fitted: the box fills the picture's width or its height (but for the
    // margin and the axis numbers).
    EXPECT_GT(std::max((right - left) * v.scale / pic.width, (top - bottom) * v.scale / pic.height), 0.75);
  }
  EXPECT_LT(scale["6"], scale["4,5"]);
  EXPECT_LT(scale["4,5"], scale["2"]);
  EXPECT_DOUBLE_EQ(scale["0"], scale["2"]);
  EXPECT_DOUBLE_EQ(scale["x"], scale["2"]);
}

}  // namespace
}  // namespace kalvo
