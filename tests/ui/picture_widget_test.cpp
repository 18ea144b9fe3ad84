// The picture widget as a drawing surface: the mapping of the user coordinate
// system, lines, points, circles and arcs (also of huge radius), clearing, and a
// content that survives resizing, covering and saving.
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>
#include <set>

#include "core/fault.h"
#include "ui/picture_widget.h"
#include "window_fixture.h"

namespace kalvo::testing {
namespace {

constexpr Rgb kRed = rgb(255, 0, 0);
constexpr double kPi = std::numbers::pi;

// A 201 × 201 picture with the trajectory view's system (-5, 5)-(5, -5): 20 pixels
// a unit, the origin at pixel (100, 100), y upwards.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture.resize(201, 201);
    picture.setBackground(Qt::white);
    picture.setScale(-5, 5, 5, -5);
  }
  bool ink(int x, int y) const { return (picture.image().pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; }
  // Ink at the pixel or one of its neighbours: which of two pixels a slanted
  // line covers where it passes between them is the rasteriser's choice.
  bool inkNear(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (ink(x + dx, y + dy)) return true;
    return false;
  }
  int inkInRow(int y) const {
    int n = 0;
    for (int x = 0; x < picture.image().width(); ++x) n += ink(x, y);
    return n;
  }
  // Ink pixels whose distance from (cx, cy) lies outside [r − tol, r + tol].
  int inkOffCircle(double cx, double cy, double r, double tol) const {
    int n = 0;
    for (int y = 0; y < 201; ++y)
      for (int x = 0; x < 201; ++x)
        if (ink(x, y) && std::fabs(std::hypot(x - cx, y - cy) - r) > tol) ++n;
    return n;
  }
  PictureWidget picture;
};

TEST_F(PictureTest, MapsTheCornersToTheEdgePixelsWithYUpwards) {
  picture.point(-5, 5, kInk);
  picture.point(5, -5, kInk);
  picture.point(1, 2, kRed);
  EXPECT_TRUE(ink(0, 0));
  EXPECT_TRUE(ink(200, 200));
  EXPECT_EQ(picture.image().pixel(120, 60), qRgb(255, 0, 0));
  EXPECT_EQ(picture.inkPixels(), 3);
  // The program's black is the colour value 1: red 1, green 0, blue 0.
  EXPECT_EQ(picture.image().pixel(0, 0) & 0xFFFFFF, 0x010000u);
}

TEST_F(PictureTest, DrawsLinesAndClipsWhatFallsOutside) {
  picture.line(-5, 0, 5, 0, kInk);
  EXPECT_EQ(inkInRow(100), 201);
  picture.clear();
  EXPECT_EQ(picture.inkPixels(), 0);
  // A diagonal from far outside: only the visible piece, from corner to corner.
  picture.line(-1e6, -1e6, 1e6, 1e6, kInk);
  EXPECT_TRUE(inkNear(1, 199));
  EXPECT_TRUE(inkNear(100, 100));
  EXPECT_TRUE(inkNear(199, 1));
  EXPECT_GE(picture.inkPixels(), 200);
  EXPECT_LE(picture.inkPixels(), 2 * 201);
  picture.clear();
  picture.line(6, -10, 6, 10, kInk);  // right of the picture
  picture.point(0, 5.5, kInk);        // above it
  EXPECT_EQ(picture.inkPixels(), 0);
}

// Only a value that is no single-precision number is refused; anything else,
// however far out, is clipped to what the picture shows.
TEST_F(PictureTest, RefusesOnlyCoordinatesBeyondSinglePrecisionAndClipsFarOnes) {
  EXPECT_THROW(picture.point(1e39, 0, kInk), Fault);
  EXPECT_THROW(picture.line(0, 0, 0, -1e39, kInk), Fault);
  EXPECT_THROW(picture.circle(0, 0, 1e39, kInk), Fault);
  EXPECT_THROW(picture.point(std::nan(""), 0, kInk), Fault);
  EXPECT_EQ(picture.inkPixels(), 0);

  EXPECT_NO_THROW(picture.point(1e30, -1e30, kInk));
  EXPECT_NO_THROW(picture.line(-3e38, 0, 3e38, 0, kInk));
  EXPECT_EQ(inkInRow(100), 201);
  EXPECT_EQ(picture.inkPixels(), 201);
  picture.clear();
  // A circle 5e10 picture widths wide that touches the origin from below: its
  // visible piece is the x axis.
  const double r = 5e11;
  picture.circle(0, -r, r, kInk);
  EXPECT_EQ(inkInRow(100), 201);
  EXPECT_EQ(picture.inkPixels(), 201);
  picture.clear();
  // At the end of the single-precision range the rounding of the circle's points
  // exceeds the picture by far; what is drawn stays inside it.
  EXPECT_NO_THROW(picture.circle(0, -3e38, 3e38, kInk));
  EXPECT_NO_THROW(picture.arc(3e38, 3e38, 3e38, 0, kPi, kInk));
}

TEST_F(PictureTest, CircleOfRadiusTwoIsRound) {
  picture.circle(0, 0, 2, kInk);  // 40 pixels
  EXPECT_EQ(inkOffCircle(100, 100, 40, 1.0), 0);
  for (auto [x, y] : {std::pair{140, 100}, {60, 100}, {100, 60}, {100, 140}}) EXPECT_TRUE(ink(x, y)) << x << "," << y;
  for (auto [x, y] : {std::pair{128, 72}, {72, 72}, {72, 128}, {128, 128}}) EXPECT_TRUE(inkNear(x, y)) << x << "," << y;
  // One pixel wide: about its circumference in pixels (8-connected: 2πr/1.1 … 2πr·1.1).
  EXPECT_NEAR(static_cast<double>(picture.inkPixels()), 2 * kPi * 40, 0.15 * 2 * kPi * 40);
}

struct ArcCase {
  const char* name;
  double a1, a2;
  std::vector<std::pair<int, int>> inked, blank;  // pixels on the radius-40 circle about (100, 100)
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }
class ArcTest : public PictureTest, public ::testing::WithParamInterface<ArcCase> {};

// Arcs run counter-clockwise from the first angle to the second, seen with y up.
TEST_P(ArcTest, RunsCounterClockwiseFromStartToEnd) {
  const ArcCase& c = GetParam();
  picture.arc(0, 0, 2, c.a1, c.a2, kInk);
  for (auto [x, y] : c.inked) EXPECT_TRUE(inkNear(x, y)) << x << "," << y;
  for (auto [x, y] : c.blank) EXPECT_FALSE(inkNear(x, y)) << x << "," << y;
}

// Points on the circle: east (140,100), north (100,60), west (60,100), south (100,140);
// north-east (128,72), north-west (72,72), south-west (72,128), south-east (128,128).
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTest,
    ::testing::Values(ArcCase{"FirstQuadrant", 0, kPi / 2, {{128, 72}}, {{72, 72}, {72, 128}, {128, 128}}},
                      ArcCase{"ThroughEast", 3 * kPi / 2, kPi / 2, {{128, 72}, {128, 128}}, {{72, 72}, {72, 128}}},
                      ArcCase{"UpperHalf", 0, kPi, {{128, 72}, {72, 72}}, {{72, 128}, {128, 128}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PictureTest, NegativeAngleStandsForItsValueAndDrawsItsRadius) {
  picture.arc(0, 0, 2, 0, -kPi / 2, kInk);
  EXPECT_TRUE(inkNear(128, 72)) << "arc from 0 to pi/2";
  EXPECT_FALSE(inkNear(72, 128));
  EXPECT_TRUE(ink(100, 80)) << "the radius to the end at pi/2";
  EXPECT_TRUE(ink(100, 90));
  EXPECT_FALSE(ink(120, 100)) << "no radius to the start, whose angle is positive";
  picture.clear();
  picture.arc(0, 0, 2, -kPi, -3 * kPi / 2, kInk);
  EXPECT_TRUE(ink(80, 100)) << "radius to the start at pi";
  EXPECT_TRUE(ink(100, 120)) << "radius to the end at 3pi/2";
  EXPECT_TRUE(inkNear(72, 128)) << "arc from pi to 3pi/2";
  EXPECT_FALSE(inkNear(128, 72));
}

// The zero level of the Earth-sized default body: a circle of radius 3.189e6 cm
// about (0, -3.189e6) touches the origin, and of it only a piece that is straight
// to far below a pixel crosses the view, along the x axis.
TEST_F(PictureTest, HugeCircleShowsOnlyItsVisiblePiece) {
  const double r = 6.378e6 * 0.5;
  picture.circle(0, -r, r, kInk);
  EXPECT_EQ(inkInRow(100), 201);
  EXPECT_EQ(picture.inkPixels(), 201);
  picture.clear();
  // Centred far to the left, reaching just into the view: a vertical line at x = 2.
  picture.circle(-1e6, 0, 1e6 + 2, kInk);
  int column = 0;
  for (int y = 0; y < 201; ++y) column += ink(140, y);
  EXPECT_EQ(column, 201);
  EXPECT_EQ(picture.inkPixels(), 201);
  picture.clear();
  // A circle around the whole view does not cross it.
  picture.circle(0, 0, 1e5, kInk);
  EXPECT_EQ(picture.inkPixels(), 0);
  // A huge arc whose visible piece lies outside the angles drawn.
  picture.arc(0, -r, r, kPi, 2 * kPi, kInk);
  EXPECT_EQ(picture.inkPixels(), 0);
}

TEST_F(PictureTest, ContentSurvivesResizingAndFollowsTheCoordinateSystem) {
  picture.line(-5, 0, 5, 0, kInk);
  picture.resize(401, 301);
  picture.point(2.5, 2.5, kRed);  // mapped by the new size
  ASSERT_EQ(picture.image().size(), QSize(401, 301));
  EXPECT_EQ(picture.image().pixel(300, 75), qRgb(255, 0, 0));
  EXPECT_GE(inkInRow(150), 380) << "the axis, scaled into the middle row";
}

// The drawing of a run: both grids' colours, an arc, the bodies' circle, points
// of every trajectory colour, in two coordinate systems one after the other.
void drawRun(Surface& s) {
  s.setScale(-5, 5, 5, -5);
  for (int k = -10; k <= 10; ++k) {
    s.line(k / 2.0, -5, k / 2.0, 5, kGridGrey);
    s.line(-5, k / 2.0, 5, k / 2.0, kGridGrey);
  }
  s.line(-5, 0, 5, 0, kInk);
  s.line(0, -5, 0, 5, kInk);
  s.circle(0, -3, 0.2, kInk);
  s.arc(1, 1, 2.5, 0.3, -2.0, kRed);
  const Rgb colours[] = {rgb(0, 230, 230), rgb(0, 0, 255), rgb(0, 230, 0), kRed, rgb(130, 130, 100)};
  for (int i = 0; i < 400; ++i) s.point(-4.5 + i * 0.0225, 4 * std::sin(i * 0.02), colours[i % 5]);
  s.setScale(0, 4, 14, -4);
  for (int i = 0; i < 300; ++i) s.point(i * 0.04, std::cos(i * 0.05) * 3, colours[i % 5]);
}

// After any sequence of sizes the picture equals a fresh drawing of the same
// calls at the final size, pixel for pixel: nothing smeared, faded or thickened.
TEST(PictureSizes, ShrinkGrowRoundTripShowsWhatAFreshDrawingShows) {
  const QSize sizes[] = {{201, 201}, {57, 41}, {640, 480}, {13, 300}, {333, 333}};
  // Shown, so that a resize reaches the widget at once, as in the window.
  auto shownAt = [](PictureWidget& w, QSize size) {
    w.setAttribute(Qt::WA_DontShowOnScreen);
    w.show();
    w.resize(size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.image().size() == size; }, 1000))
        << "the resize did not reach the picture";
  };
  PictureWidget resized;
  resized.setBackground(Qt::white);
  shownAt(resized, sizes[0]);
  drawRun(resized);
  for (const QSize& size : sizes) {
    shownAt(resized, size);
    PictureWidget fresh;
    fresh.setBackground(Qt::white);
    shownAt(fresh, size);
    drawRun(fresh);
    ASSERT_EQ(resized.image().size(), size);
    EXPECT_EQ(resized.image(), fresh.image()) << size.width() << "x" << size.height();
  }
  // Only the colours drawn and the background: no blend of them.
  std::set<QRgb> colours;
  for (int y = 0; y < resized.image().height(); ++y)
    for (int x = 0; x < resized.image().width(); ++x) colours.insert(resized.image().pixel(x, y) & 0xFFFFFF);
  const std::set<QRgb> drawn = {0xFFFFFF, 0xC8C8C8, 0x010000, 0xFF0000, 0x00E6E6, 0x0000FF, 0x00E600, 0x828264};
  EXPECT_EQ(colours, drawn);
  // The grid lines one pixel wide: the column of x = 0.5 has grey only where
  // nothing else was drawn over it, and its neighbours none.
  const int x05 = static_cast<int>(std::floor(5.5 / 10 * 332 + 0.5));
  int grey = 0, greyBeside = 0;
  for (int y = 0; y < 333; ++y) {
    grey += (resized.image().pixel(x05, y) & 0xFFFFFF) == 0xC8C8C8;
    greyBeside += (resized.image().pixel(x05 + 2, y) & 0xFFFFFF) == 0xC8C8C8;
  }
  EXPECT_GT(grey, 300);
  EXPECT_LT(greyBeside, 30) << "only the horizontal grid lines cross it";
}

// Memory stays bounded: points outside the picture at every size are not kept,
// and a full list becomes a picture under a new one, still showing everything.
TEST_F(PictureTest, KeptCallsStayBoundedAndTheirPointsStayVisible) {
  for (int i = 0; i < 1000; ++i) picture.point(1e6 + i, 0, kInk);
  EXPECT_EQ(picture.keptCalls(), 1u) << "only the coordinate system";
  const long calls = static_cast<long>(PictureWidget::kMaxCalls) + 1000;
  for (long i = 0; i < calls; ++i)
    picture.point(-5 + static_cast<double>(i % 201) * 0.05, 5 - static_cast<double>(i / 201 % 201) * 0.05, kRed);
  EXPECT_LE(picture.keptCalls(), PictureWidget::kMaxCalls);
  const long ink = picture.inkPixels();
  EXPECT_EQ(ink, std::min(calls, 201L * 201L));
  picture.resize(150, 150);
  picture.resize(201, 201);
  EXPECT_EQ(picture.inkPixels(), ink) << "the baked part comes back at the size it was baked at";
  picture.clear();
  EXPECT_EQ(picture.keptCalls(), 0u);
  EXPECT_EQ(picture.inkPixels(), 0);
}

TEST_F(PictureTest, ContentSurvivesCoveringAndUncovering) {
  picture.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
  picture.circle(0, 0, 2, kRed);
  picture.hide();
  settle();
  picture.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
  auto shownNow = [&] { return picture.grab().toImage().convertToFormat(QImage::Format_RGB32); };
  // The screen follows at its refresh: wait for it, not for a time.
  EXPECT_TRUE(waitUntil([&] { return shownNow() == picture.image(); }));
  const QImage shown = shownNow();
  EXPECT_EQ(shown.pixel(140, 100), qRgb(255, 0, 0));
  EXPECT_EQ(shown, picture.image());
}

TEST_F(PictureTest, SavesWhatItShowsAsPngThroughItsContextMenu) {
  picture.circle(0, 0, 2, kRed);
  QTemporaryDir dir;
  const QString path = dir.filePath("picture");
  ModalWatcher watcher;
  bool offered = false;
  watcher.onPopup = [&](QWidget* popup) {
    auto* menu = qobject_cast<QMenu*>(popup);
    if (!menu) return;
    for (QAction* a : menu->actions())
      if (a->text() == "Сохранить рисунок…") {
        offered = true;
        // Chosen from the menu's own loop: a timer's handler does not run again
        // until it returns, and the watcher must see the file dialog.
        QTimer::singleShot(0, menu, [menu, a] {
          menu->close();
          a->trigger();
        });
      }
  };
  watcher.onModal = [&](QWidget* modal) {
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      dialog->selectFile(path);
      QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    }
  };
  picture.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), picture.mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(&picture, &event);
  EXPECT_TRUE(offered);
  QImage saved(path + ".png");
  ASSERT_FALSE(saved.isNull()) << "a .png file named as chosen";
  // Drawn anew at the saved size, not the screen's pixels enlarged.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), picture.savedImage());
  EXPECT_GE(saved.width(), PictureWidget::kSavedWidth);
}

}  // namespace
}  // namespace kalvo::testing
