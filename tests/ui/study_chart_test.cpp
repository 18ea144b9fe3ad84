// The study chart: a gap breaks a line, a value between gaps is a dot, each curve
// is named once in the legend in its trajectory's colour, a second field's values
// differ by their dashes, and the files are the chart as drawn.
#include <QChartView>
#include <QTest>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "chart/study_chart.h"

namespace kalvo {
namespace {

ChartData gappy() {
  ChartData d;
  d.xTitle = "Xк, м";
  d.yTitle = "время движения, с";
  d.x = {1, 2, 3, 4, 5, 6};
  ChartCurve c;
  c.trajectory = 2;
  c.name = "2-циклоида";
  // The values at x = 1 and x = 3 have no neighbour to be joined to, while those at 5 and 6 are
  // side by side: two dots and one line of two points.
  c.y = {1.5, std::nullopt, 2.5, std::nullopt, 3, 3.25};
  d.curves.push_back(c);
  return d;
}

TEST(StudyChart, GapsBreakTheLineAndALonePointIsADot) {
  QChartView view(makeStudyChart(gappy(), QLocale(QLocale::Russian)));  // the legend lives in a view
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QChart* chart = view.chart();
  int lines = 0, dots = 0, named = 0;
  std::vector<int> lineCounts;
  for (QAbstractSeries* s : chart->series()) {
    auto* xy = qobject_cast<QXYSeries*>(s);
    ASSERT_TRUE(xy);
    EXPECT_EQ(xy->color(), trajectoryColor(2));
    // Line and scatter series both derive from QXYSeries, so this cast tells a dot from a piece of
    // line.
    if (qobject_cast<QScatterSeries*>(s)) {
      ++dots;
    } else {
      ++lines;
      lineCounts.push_back(int(xy->count()));
    }
  }
  // A curve in pieces has several series, and each can bring a marker. The visible ones are
  // counted, so a name repeated for a second piece would fail.
  for (QLegendMarker* m : chart->legend()->markers()) named += m->isVisible();

  EXPECT_EQ(dots, 2) << "1.5 and 2.5 stand between gaps";
  EXPECT_EQ(lineCounts, (std::vector<int>{0, 2})) << "the legend's line, then the run 3 … 3.25";
  EXPECT_EQ(named, 1);
  EXPECT_EQ(trajectoryColor(2), QColor(0, 0, 255)) << "the cycloid is blue, as on the oscillogram";
  auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).at(0));
  ASSERT_TRUE(y);
  EXPECT_LE(y->min(), 1.5);
  EXPECT_GE(y->max(), 3.25);
}

TEST(StudyChart, EachValueOfTheSecondFieldHasItsOwnDashes) {
  ChartData d = gappy();
  // Without gaps a curve is a single line, so series k below is curve k.
  d.curves[0].y = {1, 2, 3, 4, 5, 6};
  ChartCurve second = d.curves[0];
  // The copy differs from the first curve in its family alone, so nothing else can explain other
  // dashes.
  second.family = 1;
  d.curves.push_back(second);
  // No view takes this chart over, so the test has to delete it; in the test above the view owns
  // it.
  std::unique_ptr<QChart> chart(makeStudyChart(d, QLocale(QLocale::Russian)));
  ASSERT_EQ(chart->series().size(), 2);
  auto style = [&](int k) { return qobject_cast<QLineSeries*>(chart->series().at(k))->pen().style(); };
  EXPECT_EQ(style(0), Qt::SolidLine);
  EXPECT_EQ(style(1), Qt::DashLine);
}

TEST(StudyChart, AnEmptyStudyStillHasItsAxes) {
  ChartData d;
  d.xTitle = "Xк, м";
  d.yTitle = "T, дж*с";
  std::unique_ptr<QChart> chart(makeStudyChart(d, QLocale(QLocale::Russian)));
  EXPECT_EQ(chart->axes().size(), 2);
  EXPECT_TRUE(chart->series().isEmpty());
}

TEST(StudyChart, SavedAsPngOfTheSizeAsked) {
  // The process number keeps test runs at the same time from writing to one file.
  auto file = std::filesystem::temp_directory_path() / ("kalvo-chart-" + std::to_string(::getpid()) + ".png");
  // saveChart returns a message when it fails and nothing when it succeeds, so false is the good
  // result here and true the expected one for the missing folder below.
  EXPECT_FALSE(saveChart(gappy(), QLocale(QLocale::Russian), QSize(640, 400), QString::fromStdString(file.string())));
  QImage image(QString::fromStdString(file.string()));
  EXPECT_EQ(image.size(), QSize(640, 400));
  // Somewhere the cycloid's blue line is drawn.
  bool blue = false;
  // One pixel of exactly this blue is enough, as smoothing may mix the others with the background.
  for (int y = 0; y < image.height() && !blue; ++y)
    for (int x = 0; x < image.width() && !blue; ++x) blue = image.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_TRUE(blue);
  std::filesystem::remove(file);
  auto refused =
      saveChart(gappy(), QLocale(QLocale::Russian), QSize(640, 400), QStringLiteral("/nonexistent/dir/c.png"));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->startsWith(QStringLiteral("Не удалось сохранить рисунок в файл")));
}

}  // namespace
}  // namespace kalvo
