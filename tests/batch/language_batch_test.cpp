// kalvo-batch in the language of the run: --lang en words the CSV headings and
// the --plot chart in English, --headings names gives the machine names alone
// for gnuplot and notebooks, and without either the output is as it always was.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "run_batch.h"
#include "../test_folder.h"

namespace kalvo::batchtest {
namespace {

bool hasCyrillic(const std::string& utf8) {
  // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
  for (unsigned char c : utf8)
    if (c >= 0xD0 && c <= 0xD3) return true;
  return false;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find("\r\n")); }

class RunLanguage : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-lang-"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The headings of the three kinds of CSV: a sweep on stdout with every kind of
  // column, a trace, and dat2csv of the run's kalvo.dat.
  struct Headings {
    std::string sweep, trace, table;
  };
  Headings headings(const std::vector<std::string>& options) {
    auto with = [&](std::vector<std::string> args) {
      args.insert(args.begin(), options.begin(), options.end());
      return args;
    };
    Headings h;
    Result sweep = run(with({"--data-dir", dir.string(), "--sweep", "Xk=3:6:3", "--columns",
                             "T1,T2,IndmV1,R2,messages,Tk[2],Rz", "Command1", "ticks=300"}));
    EXPECT_EQ(sweep.status, 0) << sweep.err;
    h.sweep = firstLine(sweep.out);
    const auto trace = dir / "t.csv", table = dir / "r.csv";
    Result once =
        run(with({"--data-dir", dir.string(), "--trace", trace.string(), "Check6=1", "Command1", "ticks=50"}));
    EXPECT_EQ(once.status, 0) << once.err;
    h.trace = firstLine(fileText(trace));
    Result dat = run(with({"dat2csv", (dir / "kalvo.dat").string(), table.string()}));
    EXPECT_EQ(dat.status, 0) << dat.err;
    h.table = firstLine(fileText(table));
    return h;
  }
  std::filesystem::path dir;
};

TEST_F(RunLanguage, EnglishHeadingsHaveNoRussianAndTheSameNames) {
  const Headings ru = headings({}), en = headings({"--lang", "en"});
  for (const auto& [r, e] :
       {std::pair(ru.sweep, en.sweep), std::pair(ru.trace, en.trace), std::pair(ru.table, en.table)}) {
    EXPECT_TRUE(hasCyrillic(r)) << r;
    EXPECT_FALSE(hasCyrillic(e)) << e;
  }
  EXPECT_NE(en.sweep.find("\"Xk, m [Xk]\""), std::string::npos) << en.sweep;
  EXPECT_NE(en.sweep.find("\"T2, s [Tk[2]]\""), std::string::npos) << en.sweep;
  EXPECT_NE(en.trace.find("\"E1, J [E1]\""), std::string::npos) << en.trace;
  EXPECT_NE(en.table.find("\"q1, C [q1]\""), std::string::npos) << en.table;
  EXPECT_EQ(headings({"--lang", "ru"}).sweep, ru.sweep) << "--lang ru is the default";
}

// gnuplot's columnheader and pandas take a heading as one plain word.
TEST_F(RunLanguage, NamesAreOnePlainWordEach) {
  const Headings names = headings({"--headings", "names"});
  const std::regex plainWord(R"([A-Za-z][A-Za-z0-9_]*(\[[0-9]+\])?)");
  for (const std::string& line : {names.sweep, names.trace, names.table}) {
    SCOPED_TRACE(line);
    std::string cells = line.substr(line.rfind('\xBF') + 1);  // after the byte order mark
    size_t count = 0;
    for (size_t begin = 0; begin <= cells.size(); ++count) {
      const size_t end = std::min(cells.find(',', begin), cells.size());
      EXPECT_TRUE(std::regex_match(cells.substr(begin, end - begin), plainWord)) << cells.substr(begin, end - begin);
      begin = end + 1;
    }
    EXPECT_GT(count, 5u);
  }
  EXPECT_EQ(names.sweep.substr(names.sweep.rfind('\xBF') + 1), "Xk,T1,T2,IndmV1,R2,messages,Tk[2],Rz");
}

TEST_F(RunLanguage, UnknownLanguageOrHeadingsAreRefused) {
  for (const auto& args : {std::vector<std::string>{"--lang", "fr", "Command1"},
                           std::vector<std::string>{"--headings", "short", "Command1"}}) {
    Result r = run(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_NE(r.err.find(args[0]), std::string::npos) << r.err;
  }
}

// The chart follows --lang, else the desktop: titles, legend and the axes' numbers.
TEST_F(RunLanguage, ThePlotFollowsTheLanguageOfTheRunElseTheDesktop) {
  struct Case {
    const char* desktop;
    std::vector<std::string> options;
    bool english;
  };
  const Case cases[] = {{"LANGUAGE=fr", {}, true},
                        {"LANGUAGE=de", {}, true},
                        {"LANGUAGE=ru", {}, false},
                        {"LANGUAGE=kk", {}, false},
                        {"LANGUAGE=fr", {"--lang", "ru"}, false},
                        {"LANGUAGE=ru", {"--lang", "en"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.desktop) + (c.options.empty() ? "" : " --lang " + c.options[1]));
    const auto file = (dir / "c.svg").string();
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {"--data-dir", dir.string(), "--sweep", "Xk=2.5:4:0.5", "--columns", "T1,T2", "--plot",
                             file, "Command1", "ticks=600"});
    RunOptions on;
    on.prefix = c.desktop;
    Result r = run(args, on);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = fileText(file);
    EXPECT_EQ(svg.find("travel time, s") != std::string::npos, c.english);
    EXPECT_EQ(svg.find("1-line") != std::string::npos, c.english);
    EXPECT_EQ(svg.find("время движения, с") != std::string::npos, !c.english);
    EXPECT_EQ(svg.find(">2.5<") != std::string::npos, c.english) << "the abscissa 2.5 with its decimal separator";
    EXPECT_EQ(svg.find(">2,5<") != std::string::npos, !c.english);
    if (c.english) {
      EXPECT_FALSE(hasCyrillic(svg));
    }
  }
}

}  // namespace
}  // namespace kalvo::batchtest
