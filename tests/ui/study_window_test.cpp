// The study window as a user drives it: opened from "Исследование…", a study
// typed in and started, its numbers against the real kalvo-batch run on the same
// set-up, cancelled half-way, failing points shown as gaps with their messages,
// the chart, the table and their export; the main window's own experiment runs
// on meanwhile.
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLegendMarker>
#include <QListWidget>
#include <QScreen>
#include <QLineSeries>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTableView>
#include <QValueAxis>

#include <filesystem>

#include "../batch/run_batch.h"
#include "../csv_read.h"
#include "core/memory_panel.h"
#include "core/program.h"
#include "core/setup/window_load.h"
#include "chart/study_chart.h"
#include "io/data_file.h"
#include "io/setup_file.h"
#include "io/setup_panel.h"
#include "window_fixture.h"
#include "../test_folder.h"

namespace kalvo::testing {
namespace {

// Drives the study window through its widgets and checks what it shows, stores and exports. The
// fixture opens the window from the main window's button, and its helpers fill in the form, start
// a study and wait for it to end. Some tests then run kalvo-batch on a set-up captured from the
// main window and compare texts cell by cell; others look at cancelling, gaps, chart, files,
// refusals or a main run going on beside the study. A set-up change in the main window has to come
// before the study is started and before batchRows captures it.
class StudyWindowTest : public WindowTest {
 protected:
  // The base comes first because it provides the main window that the button is looked up in. A
  // failed ASSERT here makes gtest skip the test body, so the tests may use study without checking
  // it for null.
  void SetUp() override {
    WindowTest::SetUp();
    dir = kalvo::testing::freshTestFolder("kalvo-study-ui-");
    QPushButton* open = window->findChild<QPushButton*>(QStringLiteral("studyButton"));
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    study = window->studyWindow();
    ASSERT_TRUE(study);
    ASSERT_TRUE(study->isVisible());
  }
  // The scratch folder goes before the base tears the window down; files that a test wrote there
  // do not outlive it.
  void TearDown() override {
    std::filesystem::remove_all(dir);
    WindowTest::TearDown();
  }

  // Finds a widget by object name and type together, at any depth below the study window. Widgets
  // of the main window are out of its reach and have to be looked up through window.
  template <class W>
  W* child(const char* name) {
    W* w = study->findChild<W*>(QLatin1String(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  // Types a number as the user's locale writes it ("0.5" becomes "0,5" there).
  void typeInto(const char* name, QString text) {
    // Each dot becomes the decimal sign of the main window's number format, so callers write
    // "12.5" whatever the locale. Text without a dot, such as "1e-6" or "x", goes in as it is.
    text.replace('.', QChar::fromLatin1(panel().numberFormat().decimal));
    QLineEdit* edit = child<QLineEdit>(name);
    // The old text is deleted with a key of its own, because typing an empty string sends no keys:
    // the refusal cases that pass "" rely on the field really ending up empty.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // The boxes keep the field's number as item data, so the choice does not depend on the order or
  // language of the items. Any n other than 1 means the second parameter.
  void chooseField(int n, TextField field) {
    QComboBox* box = child<QComboBox>(n == 1 ? "field1" : "field2");
    box->setCurrentIndex(box->findData(field.n));
  }
  // Fills in one parameter of the form, with n being 1 or 2 and ending the widget names ("from1",
  // "spacingValue2"). The same spacing text is a step, or a number of points when byCount is set:
  // 3 to 12 with "4" by count gives 3, 6, 9, 12. The second parameter also needs param2Box
  // checked, which is left to the caller.
  void axis(int n, TextField field, const QString& from, const QString& to, const QString& spacing,
            bool byCount = false) {
    chooseField(n, field);
    const QString k = QString::number(n);
    typeInto(("from" + k).toLatin1(), from);
    typeInto(("to" + k).toLatin1(), to);
    // The kind of spacing is chosen before its value is typed, so the typed value stands whatever
    // the switch leaves in that field.
    child<QComboBox>(("spacing" + k).toLatin1())->setCurrentIndex(byCount ? 1 : 0);
    typeInto(("spacingValue" + k).toLatin1(), spacing);
  }
  // With untilArrived the limit caps a point that does not arrive; otherwise it is the fixed
  // number of steps for a point.
  void steps(bool untilArrived, int limit) {
    (untilArrived ? child<QRadioButton>("untilArrived") : child<QRadioButton>("fixedSteps"))->setChecked(true);
    child<QSpinBox>("stepLimit")->setValue(limit);
  }
  // True means that nothing is running any more within ms milliseconds. A refused start gives true
  // as well, so callers go on to check results().
  bool runStudy(int ms = 60000) {
    QTest::mouseClick(child<QPushButton>("startButton"), Qt::LeftButton);
    return waitFor([&] { return !study->running(); }, ms);
  }
  std::string decimalFlag() const { return window->panel().numberFormat().decimal == ',' ? "--decimal-comma" : ""; }
  // kalvo-batch on the main window's set-up as a file, its CSV split into rows.
  std::vector<std::vector<std::string>> batchRows(std::vector<std::string> args) {
    // args is a copy, and the options are put in front of it, the decimal flag last and so
    // foremost: --decimal-comma --data-dir D --setup F, then the caller's own. The result keeps
    // the CSV's heading as row 0, which is why point k is compared with rows[k + 1].
    auto file = dir / "now.kalvo";
    EXPECT_FALSE(writeSetupFile(file, captureSetup(window->panel())));
    args.insert(args.begin(), {"--data-dir", dir.string(), "--setup", file.string()});
    if (!decimalFlag().empty()) args.insert(args.begin(), decimalFlag());
    auto r = batchtest::run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // With a decimal comma the columns are split at semicolons, since a comma is then part of a
    // number.
    return readCsv(r.out, decimalFlag().empty() ? ',' : ';');
  }

  // Belongs to the main window, among whose children it is found, so the fixture never deletes it.
  StudyWindow* study = nullptr;
  std::filesystem::path dir;
};

// A set-up unlike the defaults, so that the study must take the main window's.
void changeSetup(QtPanel& p) {
  p.setText(field::Kj1, "5");
  // The start refuses an Xк that is not greater than this, so the sweeps that should succeed stay
  // to the right of -8.
  p.setText(field::Xn, "-8");
  p.setChecked(trajectoryOn(5), false);  // free motion would never arrive
  p.setChecked(kIndicatorMV, true);      // "m1 * V" as an average
  p.select(kOverPath);                   // over path
  p.flushTexts();
}

TEST_F(StudyWindowTest, TwentyPointsGiveTheNumbersOfKalvoBatch) {
  changeSetup(panel());
  // From 3 to 12.5 by 0.5 is 9.5 / 0.5 = 19 steps, hence 20 points with both ends counted.
  axis(1, field::Xk, "3", "12.5", "0.5");
  child<QCheckBox>("quantityMomentumV")->setChecked(true);
  steps(true, 2000);
  ASSERT_TRUE(runStudy());
  const StudyResults* r = study->results();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->records().size(), 20u);
  EXPECT_EQ(study->findChild<QTableView*>(QStringLiteral("resultsTable"))->model()->rowCount(), 20);

  // Stopping at the last arrival or 2000 steps later: the travel times and the
  // indicators are frozen at arrival, so both give the same numbers.
  auto rows =
      batchRows({"--sweep", "Text19=3:12.5:0.5", "--columns",
                 "Tk[1],Tk[2],Tk[3],Tk[4],IndmV[1],IndmV[2],IndmV[3],IndmV[4],messages", "Command1", "ticks=2000"});
  // One heading row and twenty points.
  ASSERT_EQ(rows.size(), 21u);
  const auto& columns = r->layout().columns;
  // Two quantities times four trajectories, grouped by quantity: cells 0 to 3 are the times and 4
  // to 7 the averages. In the batch row the swept value stands first, so cell c is column c + 1
  // and the messages are column 9.
  ASSERT_EQ(columns.size(), 8u) << "T and m1 * V of the four trajectories on";
  for (size_t k = 0; k < 20; ++k) {
    // Texts are compared, not numbers: both sides must write the same digits and the same decimal
    // sign, so a difference in the last digit fails the test.
    EXPECT_EQ(r->records()[k].texts[0], rows[k + 1][0]);
    for (size_t c = 0; c < columns.size(); ++c)
      EXPECT_EQ(r->records()[k].cells[c], rows[k + 1][c + 1]) << "point " << k << ", " << r->heading(c);
    EXPECT_TRUE(r->records()[k].messages.empty());
    EXPECT_EQ(rows[k + 1][9], "");
  }
  EXPECT_EQ(r->heading(4), "m1 * V (1), кг*м/с") << "the average, as switched in the main window";
}

// The same axes typed into the window and given to kalvo-batch --sweep: N points
// from A to B are the step (B − A) / (N − 1), written as the number it is.
struct FormAxis {
  TextField field;
  const char* from;
  const char* to;
  // A step or a number of points, as byCount says. Written with a dot; typeInto turns it into the
  // locale's sign.
  const char* spacing;
  bool byCount;
};
// One case gives the same points twice: as form entries and as --sweep arguments in the same
// order. rows is the product of the axes' point counts, so four values of one field and three of
// another make 12.
struct SameAxes {
  const char* name;
  std::vector<FormAxis> axes;
  std::vector<std::string> sweeps;
  size_t rows;
  size_t failing = 0;  // points the start refuses with a message
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of SameAxes;
// without it the case would be printed as raw bytes.
void PrintTo(const SameAxes& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter interface, because the fixture already brings in the gtest test class;
// TestWithParam would bring in a second one.
class StudyAsKalvoBatch : public StudyWindowTest, public ::testing::WithParamInterface<SameAxes> {};

TEST_P(StudyAsKalvoBatch, EveryRowIsTheSweepsRow) {
  const SameAxes& c = GetParam();
  changeSetup(panel());
  // An unchecked box leaves the second parameter out of the study, so a case with one axis must
  // clear it and a case with two must set it.
  child<QGroupBox>("param2Box")->setChecked(c.axes.size() == 2);
  for (size_t n = 0; n < c.axes.size(); ++n) {
    const FormAxis& a = c.axes[n];
    axis(int(n) + 1, a.field, a.from, a.to, a.spacing, a.byCount);
  }
  steps(true, 2000);
  ASSERT_TRUE(runStudy());
  const StudyResults* r = study->results();
  ASSERT_TRUE(r);
  ASSERT_EQ(r->records().size(), c.rows);

  std::vector<std::string> args;
  // A --sweep for each axis, in the form's order, so that the leading columns of a batch row line
  // up with record.texts.
  for (const std::string& sweep : c.sweeps) args.insert(args.end(), {"--sweep", sweep});
  args.insert(args.end(), {"--columns", "Tk[1],Tk[2],Tk[3],Tk[4],messages", "Command1", "ticks=2000"});
  auto rows = batchRows(args);
  ASSERT_EQ(rows.size(), c.rows + 1);
  const size_t axes = c.axes.size();
  ASSERT_EQ(r->layout().columns.size(), 4u) << "the travel times of the four trajectories on";
  for (size_t k = 0; k < c.rows; ++k) {
    const StudyRecord& record = r->records()[k];
    const std::vector<std::string>& row = rows[k + 1];
    // The swept values come first, then four times and one column of messages: 6 cells for one
    // axis, 7 for two.
    ASSERT_EQ(row.size(), axes + 5);
    for (size_t a = 0; a < axes; ++a) EXPECT_EQ(record.texts[a], row[a]) << "point " << k << ", axis " << a;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(record.cells[i], row[axes + i]) << "point " << k << ", T" << i + 1;
    std::string said;
    // A record holds its messages as a list while the batch puts them in one cell, so they are
    // joined with " | " before comparing. A point without messages gives an empty text on both
    // sides.
    for (const std::string& m : record.messages) said += (said.empty() ? "" : " | ") + m;
    EXPECT_EQ(said, row[axes + 4]) << "point " << k;
  }
  // Comparing with the batch alone would also pass if both sides refused too few points, so the
  // number of refused ones is pinned as well.
  EXPECT_EQ(
      std::count_if(r->records().begin(), r->records().end(), [](const auto& rec) { return !rec.messages.empty(); }),
      c.failing);
}

// A number of points has to be turned into a step for the batch: 4 points from 0 to 1 are (1 - 0)
// / 3 = 0.3333333333333333, and 3 points from -8.5 to -7.5 are 0.5. In that last case -8.5 and -8
// are refused and -7.5 runs, hence 2 failing of 3. Test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, StudyAsKalvoBatch,
    ::testing::Values(
        SameAxes{"ThirdsByPoints", {{field::Xk, "0", "1", "4", true}}, {"Text19=0:1:0.3333333333333333"}, 4},
        // 0.1 has no exact binary form: 2 + 3·0.1 is 2.3000000000000003.
        SameAxes{"TenthsByStep", {{field::Xk, "2", "3", "0.1", false}}, {"Text19=2:3:0.1"}, 11},
        SameAxes{"TwoAxesNeitherWhole",
                 {{field::Xk, "0", "1", "4", true}, {field::Yk, "-0.9", "-0.3", "0.3", false}},
                 {"Text19=0:1:0.3333333333333333", "Text20=-0.9:-0.3:0.3"},
                 12},
        // Xк not to the right of Xн = -8: the start refuses, a message and no times.
        SameAxes{"FailingPointsByPoints", {{field::Xk, "-8.5", "-7.5", "3", true}}, {"Text19=-8.5:-7.5:0.5"}, 3, 2}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StudyWindowTest, CancelKeepsTheFinishedPointsInOrder) {
  axis(1, field::Xn, "-9", "-5", "200", true);
  // 200 points of 20000 steps each make a study long enough to be cancelled while it is still
  // running.
  steps(false, 20000);
  QTest::mouseClick(child<QPushButton>("startButton"), Qt::LeftButton);
  // The click returns with the study still under way, and results() can already be read while its
  // records grow.
  ASSERT_TRUE(study->running());
  EXPECT_FALSE(child<QPushButton>("startButton")->isEnabled());
  ASSERT_TRUE(waitFor([&] { return study->results()->records().size() >= 3; }, 60000));
  QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
  ASSERT_TRUE(waitFor([&] { return !study->running(); }, 20000));

  const StudyResults* r = study->results();
  const size_t kept = r->records().size();
  EXPECT_GE(kept, 3u);
  EXPECT_LT(kept, 200u) << "cancelled long before the end";
  for (size_t k = 0; k < kept; ++k) {
    // Cancelling must leave an unbroken beginning of the sweep, so record k has to carry the
    // axis's own k-th value.
    EXPECT_EQ(r->records()[k].texts[0], r->layout().axes[0].text(int64_t(k))) << "the first points, in order";
    // Columns 0 to 3 are the times of the four guides. The fifth, free motion, is left out because
    // it does not arrive and has no value.
    for (size_t c = 0; c < 4; ++c) EXPECT_TRUE(r->value(int64_t(k), c)) << "a kept point is whole: " << k;
  }
  EXPECT_TRUE(child<QLabel>("progressLabel")->text().startsWith(QStringLiteral("Отменено")));
  // The bar counts finished points, so after a cancel it stays at the number kept instead of going
  // to 200.
  EXPECT_EQ(child<QProgressBar>("progressBar")->value(), int(kept));
  EXPECT_TRUE(child<QPushButton>("startButton")->isEnabled());
  EXPECT_TRUE(child<QPushButton>("saveTableButton")->isEnabled());
}

TEST_F(StudyWindowTest, AFailingPointIsAGapListedWithItsMessage) {
  // Nine points: -12, -9, -6 and on to 12. The first two are not greater than Xн and fail, so data
  // starts at index 2.
  axis(1, field::Xk, "-12", "12", "3");  // the start refuses an end point left of Xн = -9
  steps(true, 1000);
  ASSERT_TRUE(runStudy());
  const StudyResults* r = study->results();
  ASSERT_EQ(r->records().size(), 9u);
  ChartData d = r->chart(Quantity::TravelTime);
  for (const ChartCurve& c : d.curves) {
    if (c.trajectory == 5) continue;  // free motion never arrives
    EXPECT_FALSE(c.y[0]) << c.name;
    EXPECT_FALSE(c.y[1]) << c.name;
    // A missing value is read as 0 and so fails the comparison too; one check covers both a gap
    // and a time that is not positive.
    for (size_t i = 2; i < 9; ++i) EXPECT_GT(c.y[i].value_or(0), 0) << c.name << " at " << d.x[i];
  }
  QListWidget* failures = child<QListWidget>("failuresList");
  ASSERT_EQ(failures->count(), 2);
  EXPECT_EQ(failures->item(0)->text(), QStringLiteral("Xк = -12: Xn должно быть всегда меньше Xk"));
  EXPECT_EQ(failures->item(1)->text(), QStringLiteral("Xк = -9: Xn должно быть всегда меньше Xk"));
  QAbstractItemModel* table = child<QTableView>("resultsTable")->model();
  // Table column 0 is the swept value, 1 to 5 are the times and the last one holds the messages. A
  // refused point has empty cells, while a point that ran without arriving shows a dash.
  EXPECT_EQ(table->data(table->index(0, 1)).toString(), QString()) << "a gap, not 0";
  EXPECT_EQ(table->data(table->index(0, table->columnCount() - 1)).toString(),
            QStringLiteral("Xn должно быть всегда меньше Xk"));
  EXPECT_EQ(table->data(table->index(2, 5)).toString(), QStringLiteral("—")) << "T5 of free motion, not measured";
  // Twelve significant digits at most on the screen, every digit in the copy.
  const std::string whole = r->records()[2].cells[0];
  const QString shownT1 = table->data(table->index(2, 1)).toString();
  int digits = 0;
  for (QChar ch : shownT1) digits += ch.isDigit();
  // The zero before the decimal sign in a number below 1 is not significant, so it is taken off
  // the count: "0,123456789012" has 13 digits and passes as 12.
  EXPECT_LE(digits - (shownT1.startsWith(QStringLiteral("0")) ? 1 : 0), 12) << shownT1.toStdString();
  const auto a = parseNumber(shownT1.toStdString(), r->layout().format), b = parseNumber(whole, r->layout().format);
  ASSERT_TRUE(a && b);
  // Rounding to 12 significant digits moves a number by at most 5e-12 of itself, within the 1e-11
  // allowed here.
  EXPECT_NEAR(*a, *b, 1e-11 * *b) << "rounded, not cut";
  EXPECT_NE(r->tabText().find(whole), std::string::npos) << "the copy keeps " << whole;

  // The chart breaks each curve at the gap: its line starts at the third point.
  QChart* chart = child<QChartView>("chartView")->chart();
  // The cast gives null for a series of another kind, so this also checks that the first series is
  // a line.
  auto* line = qobject_cast<QLineSeries*>(chart->series().at(0));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->name(), QStringLiteral("1-прямая"));
  EXPECT_EQ(line->pen().color(), trajectoryColor(1));
  // Nine points less the two refused ones; the first left is -6.
  ASSERT_EQ(line->count(), 7);
  EXPECT_EQ(line->at(0).x(), -6);
}

TEST_F(StudyWindowTest, TwoFieldsGiveOneCurvePerValueAndExportsHoldTheTable) {
  // Four values, 3, 6, 9 and 12; the second field adds -6, -3 and 0, which makes 12 points.
  axis(1, field::Xk, "3", "12", "4", true);
  child<QGroupBox>("param2Box")->setChecked(true);
  axis(2, field::Yk, "-6", "0", "3");
  steps(true, 800);
  ASSERT_TRUE(runStudy());
  const StudyResults* r = study->results();
  ASSERT_EQ(r->records().size(), 12u);
  QChart* chart = child<QChartView>("chartView")->chart();
  // The legend beside the chart: every curve that has values, each name whole.
  auto* legend = child<QListWidget>("chartLegend");
  ASSERT_EQ(legend->count(), 12) << "four guides times three values of Yк; free motion never arrives";
  for (int k = 0; k < legend->count(); ++k) {
    EXPECT_FALSE(legend->item(k)->text().startsWith(QStringLiteral("5-"))) << "no curve without data";
    // The icon takes its share of the row, so text and icon together must fit the visible width,
    // or the name would be cut.
    EXPECT_LE(legend->fontMetrics().horizontalAdvance(legend->item(k)->text()) + legend->iconSize().width(),
              legend->viewport()->width())
        << legend->item(k)->text().toStdString();
  }
  auto axes = chart->axes(Qt::Horizontal);
  ASSERT_EQ(axes.size(), 1);
  EXPECT_EQ(axes[0]->titleText(), QStringLiteral("Xк, м"));
  EXPECT_EQ(chart->axes(Qt::Vertical)[0]->titleText(), QStringLiteral("время движения, с"));
  EXPECT_EQ(chart->locale().decimalPoint(), QStringLiteral(","));

  QTest::mouseClick(child<QPushButton>("copyTableButton"), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(r->tabText()));
  // Each line ends with a newline: one heading and twelve rows.
  EXPECT_EQ(QGuiApplication::clipboard()->text().count('\n'), 13);

  const QString png = QString::fromStdString((dir / "s.png").string());
  const QString svg = QString::fromStdString((dir / "s.svg").string());
  const QString csv = QString::fromStdString((dir / "s.csv").string());
  // The save calls return something that tests true on an error, so EXPECT_FALSE means saved here
  // and EXPECT_TRUE further down means refused.
  EXPECT_FALSE(study->saveChartTo(png));
  EXPECT_FALSE(study->saveChartTo(svg));
  EXPECT_FALSE(study->saveTableTo(csv));
  // As wide as a saved picture of the main window, laid out large enough to
  // hold its own legend whole.
  QImage image(png);
  EXPECT_GE(image.width(), 1600);
  const QSize layout = child<QChartView>("chartView")->size().expandedTo(QSize(1000, 640));
  // The picture keeps the proportions of the view after each side is raised to at least 1000 ×
  // 640: a view of 700 × 500 would give 0.64. The tolerance leaves room for whole pixels.
  EXPECT_NEAR(double(image.height()) / image.width(), double(layout.height()) / layout.width(), 0.01);
  const std::string svgText = batchtest::fileText(dir / "s.svg");
  EXPECT_NE(svgText.find("<svg"), std::string::npos);
  EXPECT_NE(svgText.find("время движения, с"), std::string::npos) << "the axis title as text";
  EXPECT_EQ(batchtest::fileText(dir / "s.csv"), r->csvText());
  // The folder "none" is not created, so nothing can be written there. The PDF's folder does
  // exist; that one is refused for its kind of file.
  EXPECT_TRUE(study->saveChartTo(QString::fromStdString((dir / "none" / "s.png").string())));
  EXPECT_TRUE(study->saveTableTo(QString::fromStdString((dir / "none" / "s.csv").string())));
  EXPECT_TRUE(study->saveChartTo(QString::fromStdString((dir / "s.pdf").string())));
}

// Resizable, and within the screen it opens on.
TEST_F(StudyWindowTest, FitsTheScreenAndCanBeResized) {
  // No larger than the screen, unless the screen is smaller than its least
  // size (the offscreen test screen is 800 × 600; at 1024 × 768 it fits).
  const QRect room = study->screen()->availableGeometry();
  const QSize least = study->minimumSizeHint();
  // The least size wins over the screen's room, because a window cannot be made smaller than its
  // contents allow.
  EXPECT_LE(study->width(), std::max(room.width(), least.width()));
  EXPECT_LE(study->height(), std::max(room.height(), least.height()));
  EXPECT_LE(least.width(), 1024 - 16);
  EXPECT_LE(least.height(), 768 - 48);
  EXPECT_NE(study->minimumSize(), study->maximumSize()) << "not a fixed size";
  study->resize(study->minimumSizeHint());
  // A minimum set on the window can be larger than the layout's hint, so the size to expect is the
  // larger of the two on each side.
  settle(study, study->minimumSizeHint().expandedTo(study->minimumSize()));
  EXPECT_EQ(study->size(), study->minimumSizeHint().expandedTo(study->minimumSize()));
}

TEST_F(StudyWindowTest, TheMainWindowsOwnExperimentRunsOnUndisturbed) {
  axis(1, field::Xn, "-9", "-5", "200", true);
  steps(false, 20000);
  // The main experiment is started first, so the study begins beside a run that is already under
  // way.
  startAndRun(0.01);
  QTest::mouseClick(child<QPushButton>("startButton"), Qt::LeftButton);
  ASSERT_TRUE(study->running());
  // Until every guide has arrived: the run then pauses by itself.
  ASSERT_TRUE(waitFor([&] { return model().T >= 3 || !panel().timerOn(); }, 60000)) << "T = " << model().T.v;
  for (int i = 1; i <= 4; ++i) EXPECT_GT(model().Tk[i], 0) << "trajectory " << i;
  study->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
  ASSERT_TRUE(waitFor([&] { return !study->running(); }, 20000));

  // The same run without a window, stepped as far: the same travel times.
  Model alone;
  DataFileSink aloneData(dir / "kalvo.dat");
  // The panel is given a pointer to the sink, so the sink is declared first and is destroyed after
  // it.
  MemoryPanel alonePanel(panel().numberFormat(), &aloneData);
  LoadWindow(alone, alonePanel);
  ClickButton(alone, alonePanel, Command::Start);
  // The two runs need not stop at the same tick: a travel time is frozen at arrival, so ticks
  // after the last arrival change nothing compared here. The times must be equal exactly, without
  // a tolerance.
  for (int t = 0; t < 600; ++t) TimerTick(alone, alonePanel);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(model().Tk[i], alone.Tk[i]) << "trajectory " << i;
  EXPECT_TRUE(boxes.seen.empty());
}

// from, to and spacing are typed as they stand, empty ones included; message is the whole text of
// the box expected, in UTF-8.
struct BadInput {
  const char* name;
  const char* from;
  const char* to;
  const char* spacing;
  bool byCount;
  const char* message;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class StudyRefused : public StudyWindowTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(StudyRefused, WithAMessageAndNothingRun) {
  const BadInput& b = GetParam();
  axis(1, field::Xk, b.from, b.to, b.spacing, b.byCount);
  QTest::mouseClick(child<QPushButton>("startButton"), Qt::LeftButton);
  // A refusal is complete when the click returns, so there is nothing to wait for. Exactly one box
  // may appear, and results() stays null because no study has run in this window.
  EXPECT_FALSE(study->running());
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].title, QStringLiteral("Kalvo"));
  EXPECT_EQ(boxes.seen[0].text, QString::fromUtf8(b.message));
  EXPECT_FALSE(study->results());
}

// Each case breaks one entry and leaves the others valid, so the message has to name that entry. 0
// to 1 by 1e-6 would be 1000001 values, over the limit of 100000; "2.5" is a readable number and
// is refused for not being whole.
INSTANTIATE_TEST_SUITE_P(
    Table, StudyRefused,
    ::testing::Values(
        BadInput{"NotANumber", "3", "x", "1", false, "«Xк»: введите число в поле «до»."},
        BadInput{"EmptyFrom", "", "12", "1", false, "«Xк»: введите число в поле «от»."},
        BadInput{"EmptyTo", "3", "", "1", false, "«Xк»: введите число в поле «до»."},
        BadInput{"EmptyStep", "3", "12", "", false, "«Xк»: введите число в поле «шаг»."},
        BadInput{"EmptyCount", "3", "12", "", true, "«Xк»: введите число в поле «число точек»."},
        BadInput{"ZeroStep", "3", "12", "0", false, "«Xк»: шаг должен быть не нулём и вести от «от» к «до»."},
        BadInput{"WrongWay", "3", "12", "-1", false, "«Xк»: шаг должен быть не нулём и вести от «от» к «до»."},
        BadInput{"TooMany", "0", "1", "1e-6", false, "«Xк»: больше 100000 значений."},
        BadInput{"CountNotWhole", "3", "12", "2.5", true, "«Xк»: число точек — целое от 1 до 100000."},
        BadInput{"CountZero", "3", "12", "0", true, "«Xк»: число точек — целое от 1 до 100000."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StudyWindowTest, RefusedWithoutATrajectoryOrWithTheSameFieldTwice) {
  for (int i = 1; i <= 5; ++i) panel().setChecked(trajectoryOn(i), false);
  QTest::mouseClick(child<QPushButton>("startButton"), Qt::LeftButton);
  // The trajectories are switched on again so that the second refusal can come only from the
  // repeated field. The first parameter is left as the window opened, on Xк.
  for (int i = 1; i <= 5; ++i) panel().setChecked(trajectoryOn(i), true);
  child<QGroupBox>("param2Box")->setChecked(true);
  chooseField(2, field::Xk);
  QTest::mouseClick(child<QPushButton>("startButton"), Qt::LeftButton);
  EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("В главном окне не выбрана ни одна траектория."),
                                        QStringLiteral("Второй параметр должен быть другим полем, чем первый.")}));
  EXPECT_FALSE(study->running());
}

TEST_F(StudyWindowTest, OpensOnceAndClosesWithTheMainWindow) {
  // SetUp has clicked the button once already, so this second click must bring back the same
  // window, not add another.
  QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("studyButton")), Qt::LeftButton);
  EXPECT_EQ(window->findChildren<StudyWindow*>().size(), 1);
  EXPECT_TRUE(study->isWindow());
  EXPECT_LE(study->width(), 1024);
  EXPECT_LE(study->height(), 768);
  window->close();
  // study is still read after the main window has closed, so closing has to hide the study window
  // without deleting it.
  EXPECT_FALSE(study->isVisible());
}

}  // namespace
}  // namespace kalvo::testing
