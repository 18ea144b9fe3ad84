// kalvo-batch --plot: the real executable draws the sweep's chart offscreen, with
// the CSV on stdout unchanged; a plot that cannot be written is exit status 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_batch.h"
#include "../test_folder.h"

namespace kalvo::batchtest {
namespace {

class Plot : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = kalvo::testing::freshTestFolder("kalvo-plot-");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::vector<std::string> study(const std::string& plot) {
    std::vector<std::string> args = {"--data-dir", dir.string(), "--sweep", "Text19=3:12:3", "--sweep", "Text20=-6:0:2",
                                     "--columns", "Text61,Text62,R2,messages"};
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
