// kalvo-batch --plot: the real executable draws the sweep's chart offscreen, with
// the CSV on stdout unchanged; a plot that cannot be written is exit status 1.
// The drawing is kalvo-plot's, the program beside kalvo-batch: started with an
// argument vector, the chart on its standard input, its complaint passed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "study/chart_file.h"

#include "run_batch.h"
#include "../test_folder.h"

namespace kalvo::batchtest {
namespace {

class Plot : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-plot-"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::vector<std::string> study(const std::string& plot) {
    std::vector<std::string> args = {"--data-dir", dir.string(),    "--sweep",   "Text19=3:12:3",
                                     "--sweep",    "Text20=-6:0:2", "--columns", "Text61,Text62,R2,messages"};
    if (!plot.empty()) args.insert(args.end(), {"--plot", plot});
    args.insert(args.end(), {"Command1", "ticks=700"});
    return args;
  }
  std::filesystem::path dir;
};

TEST_F(Plot, SvgBesideTheUnchangedCsv) {
  const auto file = (dir / "t.svg").string();
  Result plotted = run(study(file));
  Result plain = run(study(""));
  ASSERT_EQ(plotted.status, 0) << plotted.err;
  EXPECT_EQ(plotted.err, "");
  EXPECT_EQ(plotted.out, plain.out);
  const std::string svg = fileText(file);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("время движения, с"), std::string::npos);
  // The legend: "2-циклоида, Yк = -6" …, written in runs of one script each.
  EXPECT_NE(svg.find("2-циклоида, "), std::string::npos);
  for (const char* value : {"к = -6<", "к = -4<", "к = -2<", "к = 0<"})
    EXPECT_NE(svg.find(value), std::string::npos) << "one curve per value of the second sweep: " << value;
}

TEST_F(Plot, PngOfNineHundredBySixHundred) {
  const auto file = (dir / "t.png").string();
  Result r = run(study(file));
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = fileText(file);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
  };
  EXPECT_EQ(be32(16), 900u) << "IHDR width";
  EXPECT_EQ(be32(20), 600u) << "IHDR height";
}

TEST_F(Plot, UnwritableFileIsStatusOneAfterTheRows) {
  Result r = run(study((dir / "missing" / "t.svg").string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("--plot"), std::string::npos);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 17) << "the heading and the sixteen rows";
}

// A copy of kalvo-batch in a folder of its own, with the given program as its
// kalvo-plot (or none).
std::string lonelyBatch(const std::filesystem::path& folder, const std::string& plotScript) {
  std::filesystem::create_directories(folder);
  const auto exe = folder / "kalvo-batch";
  std::filesystem::copy_file(KALVO_BATCH_EXE, exe);
  if (!plotScript.empty()) {
    std::ofstream(folder / "kalvo-plot") << "#!/bin/sh\n" << plotScript;
    std::filesystem::permissions(folder / "kalvo-plot", std::filesystem::perms::owner_all);
  }
  return exe.string();
}

TEST_F(Plot, WithoutKalvoPlotBesideItIsRefusedBeforeTheStudy) {
  const std::string exe = lonelyBatch(dir / "bin", "");
  Result r = run({"--data-dir", dir.string(), "--sweep", "Text19=3:12:3", "--columns", "Text61", "--plot",
                  (dir / "t.svg").string(), "Command1", "ticks=10"},
                 RunOptions{"", {}, exe});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "") << "no study ran";
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find("kalvo-plot"), std::string::npos) << r.err;
}

// The stand-in kalvo-plot keeps its arguments and its input; the file name looks
// like an option and holds a blank and a quote, which reach it unchanged.
TEST_F(Plot, ChartGoesToKalvoPlotAsArgumentsAndInput) {
  const std::string exe = lonelyBatch(dir / "bin",
                                      "for a in \"$@\"; do echo \"$a\"; done >\"$(dirname \"$0\")/args\"\n"
                                      "cat >\"$(dirname \"$0\")/chart.json\"\n");
  const std::string file = "-o 'x'.svg";
  Result r = run({"--data-dir", dir.string(), "--sweep", "Text19=3:12:3", "--sweep", "Text20=-6:0:2", "--columns",
                  "Text61,Text62", "--plot", file, "Command1", "ticks=700"},
                 RunOptions{"cd " + quoted(dir.string()) + " &&", {}, exe});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fileText(dir / "bin" / "args"), "--\n-\n" + file + "\n");
  std::string why;
  auto chart = readChartJson(fileText(dir / "bin" / "chart.json"), why);
  ASSERT_TRUE(chart) << why;
  EXPECT_EQ(chart->x, (std::vector<double>{3, 6, 9, 12}));
  EXPECT_EQ(chart->families, 4);
  EXPECT_EQ(chart->curves.size(), 8u) << "two trajectories, four values of Yк";
  EXPECT_EQ(chart->yTitle, "время движения, с");
}

struct Failure {
  const char* name;
  const char* script;
  std::string line;  // how kalvo-batch's line on stderr ends
};
void PrintTo(const Failure& c, std::ostream* os) { *os << c.name; }
class PlotFailure : public ::testing::TestWithParam<Failure> {};

TEST_P(PlotFailure, IsStatusOneWithWhatWentWrong) {
  const auto folder = kalvo::testing::freshTestFolder("kalvo-plot-failure-");
  const std::string exe = lonelyBatch(folder / "bin", GetParam().script);
  Result r = run({"--data-dir", folder.string(), "--sweep", "Text19=3:12:3", "--columns", "Text61", "--plot", "t.svg",
                  "Command1", "ticks=10"},
                 RunOptions{"cd " + quoted(folder.string()) + " &&", {}, exe});
  EXPECT_EQ(r.status, 1);
  const std::string head = "kalvo-batch: --plot 't.svg': ", tail = GetParam().line + "\n";
  EXPECT_EQ(r.err.rfind(head, 0), 0u) << r.err;
  ASSERT_GE(r.err.size(), tail.size()) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - tail.size()), tail) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5) << "the rows stay";
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    KalvoPlot, PlotFailure,
    ::testing::Values(Failure{"ItsOwnWords",
                              "cat >/dev/null; echo \"kalvo-plot: 't.svg': cannot be written\" >&2; exit 1\n",
                              "cannot be written"},
                      Failure{"LoaderWords", "echo 'kalvo-plot: error while loading shared libraries' >&2; exit 127\n",
                              "error while loading shared libraries"},
                      Failure{"Silent", "exit 3\n", "kalvo-plot failed with exit status 3"},
                      Failure{"Killed", "kill -9 $$\n", "kalvo-plot was ended by signal 9"}),
    [](const auto& test) { return std::string(test.param.name); });

// A chart cut short by a size limit (as by a full disk) was reported written and
// left a truncated SVG in place of the old one; now it is status 1 and the old
// file stays whole, for either kind.
TEST_F(Plot, ChartThatCannotBeWrittenWholeKeepsTheOldFile) {
  for (const char* name : {"t.svg", "t.png"}) {
    const auto charts = dir / (std::string("charts-") + name);
    std::filesystem::create_directories(charts);
    const auto file = charts / name;
    std::ofstream(file) << "old chart";
    Result r = run(study(file.string()), RunOptions{"ulimit -f 4;", {}});
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_EQ(r.err, "kalvo-batch: --plot '" + file.string() + "': cannot be written\n");
    EXPECT_EQ(fileText(file), "old chart");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(charts), std::filesystem::directory_iterator()), 1)
        << "no temporary left";
  }
}

}  // namespace
}  // namespace kalvo::batchtest
