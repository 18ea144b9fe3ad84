// Parameter studies with kalvo-batch: CSV rows equal the single runs they are
// made of, in order, the same in parallel as in serial; unusable sweeps refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "batch/batch.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

// What one call left behind: the exit status and the full text of both streams, kept as raw bytes
// so tests can compare line ends and the byte order mark too.
struct Output {
  int status;
  std::string out, err;
};

// Calls RunBatch inside the test process with string streams for stdout and stderr, so the CSV
// stays in memory and only what the run itself writes, such as kalvo.dat, reaches the disk.
Output batch(std::vector<std::string> args) {
  std::ostringstream out, err;
  int status = RunBatch(args, out, err);
  return {status, out.str(), err.str()};
}

// The output's lines without the byte order mark and the CR of each line end.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> v;
  // The mark is three bytes and is cut only when present, so this also splits kalvo.dat text. The
  // split is at every LF, even one inside a quoted cell, so the number of lines equals the number
  // of rows only while no cell spans lines.
  std::stringstream ss(s.starts_with("\xEF\xBB\xBF") ? s.substr(3) : s);
  for (std::string l; std::getline(ss, l);) {
    EXPECT_TRUE(l.ends_with('\r')) << "CR LF line ends: " << l;
    if (l.ends_with('\r')) l.pop_back();
    v.push_back(l);
  }
  return v;
}

// Gives each test a fresh folder, passed as --data-dir, and removes it afterwards. Tests that run
// more than once share that folder, so they delete kalvo.dat between runs whose data they compare.
class Sweeps : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-sweep-"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Reads in binary so that CR LF survives for byte comparison. A missing file reads as an empty
  // string, so equality of two results proves something only together with a check that there was
  // data.
  std::string dataFile() {
    std::ifstream in(dir / "kalvo.dat", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::filesystem::path dir;
};

TEST_F(Sweeps, RowsEqualTheSingleRunsInOrderLastSweepFastest) {
  // 4:8:4 gives 4 and 8, and -3:-2:0.5 gives -3, -2.5 and -2, so 2 × 3 = 6 rows follow the header.
  auto r = batch({"--data-dir", dir.string(), "--sweep", "Text19=4:8:4", "--sweep", "Text20=-3:-2:0.5", "--columns",
                  "Text14,R4,Dev[1],messages", "Command1"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto rows = lines(r.out);
  ASSERT_EQ(rows.size(), 1u + 2 * 3);
  // Captions that contain the separator are quoted; the others stand bare.
  EXPECT_EQ(rows[0], "\"Xк, м [Text19]\",\"Yк, м [Text20]\",R2 [Text14],R4,Dev[1],сообщения [messages]");
  const char* xs[] = {"4", "8"};
  const char* ys[] = {"-3", "-2.5", "-2"};
  int k = 1;
  // The nesting is the expected row order: row 1 is 4,-3, row 3 is 4,-2 and row 4 is 8,-3. k
  // starts at 1 to pass over the header.
  for (const char* x : xs)
    for (const char* y : ys) {
      std::ostringstream out, err;
      ASSERT_EQ(RunBatch({"--data-dir", dir.string(), "--model", std::string("Text19=") + x, std::string("Text20=") + y,
                          "Command1"},
                         out, err),
                0);
      auto j = nlohmann::json::parse(out.str());
      // Builds the row from the single run's JSON. Column Dev[1] is element 0 there, as column
      // indexes count from 1, and the closing comma stands before an empty messages cell.
      std::string expected = std::string(x) + "," + y + "," + j["fields"]["Text14"].get<std::string>() + "," +
                             formatNumber(j["model"]["R4"].get<double>(), {}) + "," +
                             formatNumber(j["model"]["Dev"][0].get<double>(), {}) + ",";
      EXPECT_EQ(rows[k++], expected);
    }
}

// Short logged runs, many of them: the workers take them in chunks and run far
// ahead of the writer, and still every job count writes the serial bytes.
TEST_F(Sweeps, EveryNumberOfJobsWritesTheSerialCsvAndDataFile) {
  // 0 to 0.5 by 0.001 is 501 combinations, both ends included.
  const std::vector<std::string> study = {
      "--data-dir", dir.string(), "--sweep", "Text7=0:0.5:0.001", "--columns", "Text31,Text61,messages", "Check6=1",
      "Text57=1",   "Command1",   "ticks=3"};
  auto run = [&](int jobs) {
    // Without this the data read back could include or be that of the previous job count.
    std::filesystem::remove(dir / "kalvo.dat");
    auto args = study;
    args.insert(args.begin(), {"--jobs", std::to_string(jobs)});
    auto r = batch(args);
    // EXPECT, not ASSERT: gtest's ASSERT macros return void, which a lambda that returns a value
    // cannot do.
    EXPECT_EQ(r.status, 0) << r.err;
    return std::make_pair(r.out, dataFile());
  };
  const auto serial = run(1);
  // The serial result is checked for size first, since two equally empty results would also
  // compare equal. The data file must hold 501 × 5 = 2505 line ends.
  ASSERT_EQ(lines(serial.first).size(), 1u + 501);
  ASSERT_EQ(std::count(serial.second.begin(), serial.second.end(), '\n'), 501 * 5) << "a header and records each";
  // The pair compares the CSV and the data file at once; a failure names the job count instead of
  // printing both outputs.
  for (int jobs : {2, 3, 7, 15, 16, 64}) EXPECT_TRUE(run(jobs) == serial) << jobs << " jobs";
}

TEST_F(Sweeps, ParallelEqualsSerialAlsoInTheDataFile) {
  // Four values of Text9 by four of Text7 make 16 combinations.
  std::vector<std::string> args = {"--data-dir", dir.string(),      "--sweep",   "Text9=-9:-6:1",
                                   "--sweep",    "Text7=0:0.3:0.1", "--columns", "Text31,Sv[5],Sv[15],messages",
                                   "Command1",   "Command10",       "Command10"};
  auto serialArgs = args;
  serialArgs.insert(serialArgs.begin(), {"--jobs", "1"});
  auto serial = batch(serialArgs);
  std::string serialFile = dataFile();
  std::filesystem::remove(dir / "kalvo.dat");
  auto parallelArgs = args;
  parallelArgs.insert(parallelArgs.begin(), {"--jobs", "8"});
  auto parallel = batch(parallelArgs);
  ASSERT_EQ(serial.status, 0);
  EXPECT_EQ(parallel.out, serial.out);
  EXPECT_EQ(dataFile(), serialFile);
  EXPECT_EQ(lines(serial.out).size(), 1u + 4 * 4);
  // One header per combination, in combination order.
  EXPECT_EQ(lines(serialFile).size(), 16u);
  EXPECT_NE(serialFile.find("Xn= -9    Yn= 9    VXn= 0.1"), std::string::npos);
  // The last combination of Xn= -9 must come before the first of Xn= -8. The space after "VXn= 0"
  // keeps it from matching 0.1, 0.2 or 0.3.
  EXPECT_LT(serialFile.find("Xn= -9    Yn= 9    VXn= 0.3"), serialFile.find("Xn= -8    Yn= 9    VXn= 0 "));
  EXPECT_FALSE(std::filesystem::exists(dir / ("scratch")));
  int leftovers = 0;
  // Each comparison adds 0 or 1, so this counts every entry except kalvo.dat. The CSV went to a
  // string and leaves no file here.
  for (const auto& e : std::filesystem::directory_iterator(dir)) leftovers += e.path().filename() != "kalvo.dat";
  EXPECT_EQ(leftovers, 0) << "no scratch folders left behind";
}

// Every start refused by a field that does not convert: rows with the message,
// no line group, and so no kalvo.dat at all, as a single such run leaves none.
TEST_F(Sweeps, AStudyThatRecordsNothingLeavesNoDataFile) {
  // A refused start is a result, not a failure of the study: the status is still 0, and each of
  // the four combinations keeps its row with the message in it.
  auto r = batch({"--data-dir", dir.string(), "--jobs", "4", "--sweep", "Text9=-9:-6:1", "--columns", "messages",
                  "Text1=x", "Command1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out).size(), 1u + 4);
  EXPECT_NE(r.out.find("Введите правильно данные"), std::string::npos) << r.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "kalvo.dat"));
}

TEST_F(Sweeps, ToIncludedWithinRoundingAndCellsQuoted) {
  // In doubles 0.1 + 2·0.1 is 0.30000000000000004, just above 0.3, so a plain comparison with the
  // end would lose the last row. The raw output is searched here because lines() strips the byte
  // order mark and CR.
  auto r = batch(
      {"--data-dir", dir.string(), "--sweep", "Text41=0.1:0.3:0.1", "--columns", "messages", "Check7=1", "Command1"});
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("\xEF\xBB\xBF\"Y (конец циклоиды), рад [Text41]\",сообщения [messages]\r\n0.1,"));
  EXPECT_NE(r.out.find("\r\n0.2,"), std::string::npos);
  EXPECT_NE(r.out.find("\r\n0.3,"), std::string::npos) << "0.1 + 2·0.1 reaches 0.3 within rounding";
  // The upward-bulge warning spans lines: its cell is quoted.
  EXPECT_NE(r.out.find(",\" Если хотите получить для 2-ой"), std::string::npos);
  // Equal ends give a single value. Sweeps are still written with a point under --decimal-comma;
  // only the output changes. The three cells are the swept value, then the columns Text7 and V0.
  auto comma = batch({"--data-dir", dir.string(), "--decimal-comma", "--sweep", "Text7=0.5:0.5:1", "--columns",
                      "Text7,V0", "Command1"});
  EXPECT_EQ(lines(comma.out)[1], "0,5;0,5;0,5") << "\";\" between cells with the decimal comma";
}

// Options may stand between and after the actions; each --sweep takes one value.
TEST_F(Sweeps, OptionsAmongTheActions) {
  // The second --sweep comes after Command1 and still multiplies with the first, giving 2 × 2
  // rows. The leading columns follow the order of the sweeps.
  auto r = batch({"--data-dir", dir.string(), "--sweep", "Text9=-9:-8:1", "Command1", "--sweep", "Text7=0:0.1:0.1",
                  "--answers", "no", "ticks=3", "--columns", "Text31"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(lines(r.out).size(), 1u + 2 * 2);
  EXPECT_EQ(lines(r.out)[0], "\"Xн, м [Text9]\",\"VX, м/с [Text7]\",X [Text31]");
}

// The name becomes part of the gtest test name, so it must be unique in the table and made of
// letters and digits.
struct BadSweep {
  const char* name;
  std::vector<std::string> args;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const BadSweep& c, std::ostream* os) { *os << c.name; }

class SweepRefused : public ::testing::TestWithParam<BadSweep> {};

// Refusal leaves stdout wholly empty, without even a header or byte order mark, and explains
// itself in exactly one line on stderr.
TEST_P(SweepRefused, OneLineAndStatusTwo) {
  auto r = batch(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// The size cases differ: TooMany is a single sweep of 1,000,000,001 values, while MillionByMillion
// reaches 10^12 only as a product. ShardOutOfRange uses 2/2 because shards count from 0, so a
// split in two has just 0/2 and 1/2.
INSTANTIATE_TEST_SUITE_P(
    Table, SweepRefused,
    ::testing::Values(BadSweep{"NotAField", {"--sweep", "Check1=0:1:1", "--columns", "T"}},
                      BadSweep{"NoSuchField", {"--sweep", "Text6=0:1:1", "--columns", "T"}},
                      BadSweep{"TwoParts", {"--sweep", "Text9=0:1", "--columns", "T"}},
                      BadSweep{"NotANumber", {"--sweep", "Text9=a:1:1", "--columns", "T"}},
                      BadSweep{"ZeroStep", {"--sweep", "Text9=0:1:0", "--columns", "T"}},
                      BadSweep{"WrongDirection", {"--sweep", "Text9=0:1:-1", "--columns", "T"}},
                      BadSweep{"TooMany", {"--sweep", "Text9=0:1e9:1", "--columns", "T"}},
                      BadSweep{"SweptTwice", {"--sweep", "Text9=0:1:1", "--sweep", "Text9=2:3:1", "--columns", "T"}},
                      BadSweep{"NoColumns", {"--sweep", "Text9=0:1:1"}},
                      BadSweep{"UnknownColumn", {"--sweep", "Text9=0:1:1", "--columns", "Speed"}},
                      BadSweep{"IndexOnAScalar", {"--sweep", "Text9=0:1:1", "--columns", "T[1]"}},
                      BadSweep{"ArrayWithoutIndex", {"--sweep", "Text9=0:1:1", "--columns", "Tk"}},
                      BadSweep{"IndexOutOfRange", {"--sweep", "Text9=0:1:1", "--columns", "Tk[6]"}},
                      BadSweep{"IndexZero", {"--sweep", "Text9=0:1:1", "--columns", "Sv[0]"}},
                      BadSweep{"EmptyColumns", {"--sweep", "Text9=0:1:1", "--columns", ""}},
                      // 65536^4 = 2^64: wraps to 0 in 64-bit arithmetic.
                      BadSweep{"ProductWrapsToZero",
                               {"--sweep", "Text9=1:65536:1", "--sweep", "Text7=1:65536:1", "--sweep",
                                "Text8=1:65536:1", "--sweep", "Text10=1:65536:1", "--columns", "T"}},
                      BadSweep{"MillionByMillion",
                               {"--sweep", "Text9=1:1000000:1", "--sweep", "Text7=1:1000000:1", "--columns", "T"}},
                      BadSweep{"ShardWithoutSweep", {"--shard", "0/2", "Command1"}},
                      BadSweep{"ShardOutOfRange", {"--sweep", "Text9=0:1:1", "--columns", "T", "--shard", "2/2"}},
                      BadSweep{"ShardNotAFraction", {"--sweep", "Text9=0:1:1", "--columns", "T", "--shard", "1"}},
                      BadSweep{"PlotWithoutSweep", {"--plot", "t.svg", "Command1"}},
                      BadSweep{"PlotOfNoKnownType",
                               {"--sweep", "Text9=0:1:1", "--columns", "Tk[1]", "--plot", "t.pdf"}},
                      BadSweep{"PlotWithoutMeasuredColumn",
                               {"--sweep", "Text9=0:1:1", "--columns", "R2,messages", "--plot", "t.svg"}},
                      BadSweep{"PlotOfThreeSweeps",
                               {"--sweep", "Text9=0:1:1", "--sweep", "Text10=0:1:1", "--sweep", "Text19=4:5:1",
                                "--columns", "Tk[1]", "--plot", "t.svg"}},
                      BadSweep{"PlotOfAShard",
                               {"--sweep", "Text9=0:1:1", "--columns", "Tk[1]", "--shard", "0/2", "--plot", "t.svg"}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kalvo
