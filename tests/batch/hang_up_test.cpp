// SIGHUP (the terminal closed, the session logged out) stops kalvo-batch as
// SIGTERM does, with what was finished written whole, and its own status 129;
// under nohup, where the hang-up is ignored from the start, the run goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "batch/run_batch.h"
#include "../test_folder.h"

namespace {

namespace fs = std::filesystem;

using kalvo::batchtest::catches;
using kalvo::batchtest::fileText;
using kalvo::batchtest::startBatch;

size_t lineCount(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

struct HangUp {
  const char* name;
  std::vector<std::string> args;  // after --data-dir
  std::vector<int> signals;       // sent one after another once the run is under way
  bool hangUpIgnored;             // started with SIGHUP ignored, as nohup starts it
  int status;
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const HangUp& c, std::ostream* os) { *os << c.name; }

class HangUpSignal : public ::testing::TestWithParam<HangUp> {
 public:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-hang-up-"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

const std::vector<std::string> kLongRun = {"Check6=1", "Command1", "ticks=2000000000"};
// Every start speed VX runs and records, so that kalvo.dat grows from the first.
const std::vector<std::string> kSweep = {"--sweep", "Text7=0:1000000:1", "--columns", "Text31",   "--jobs",
                                         "2",       "Check6=1",          "Command1",  "ticks=200"};

TEST_P(HangUpSignal, StopsWithWholeOutputAndItsOwnStatus) {
  const HangUp& c = GetParam();
  const fs::path out = dir / "out", err = dir / "err";
  std::vector<std::string> args = {"--data-dir", dir.string()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  // An ignored signal stays ignored across fork and exec.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (c.hangUpIgnored) {
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
  }
  const pid_t pid = startBatch(args, out, err);
  if (c.hangUpIgnored) {
    ASSERT_EQ(::sigaction(SIGHUP, &before, nullptr), 0);
  }
  // Signalled once the run is well under way (kalvo.dat has grown) and has its
  // handlers, however long a loaded machine needs to get there.
  auto underWay = [&] {
    std::error_code ec;
    return fs::file_size(dir / "kalvo.dat", ec) >= 20000 && !ec && catches(pid, SIGTERM);
  };
  while (!underWay()) {
    ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "kalvo-batch ended before the signal: " << fileText(err);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(catches(pid, SIGHUP), !c.hangUpIgnored);
  // An ignored signal is dropped when sent: under nohup only the SIGTERM after
  // it stops the run.
  for (int sig : c.signals) ::kill(pid, sig);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(status), c.status) << fileText(err);

  const std::string text = fileText(out), data = fileText(dir / "kalvo.dat");
  EXPECT_TRUE(data.ends_with("\r\n")) << "whole records";
  if (c.args.front() == "--sweep") {
    EXPECT_EQ(fileText(err).find("kalvo-batch: interrupted after "), 0u) << fileText(err);
    EXPECT_EQ(lineCount(fileText(err)), 1u);
    // The finished rows, whole and in order, each with its data in kalvo.dat.
    std::stringstream rows(text);
    std::string line;
    std::getline(rows, line);
    EXPECT_EQ(line, "\xEF\xBB\xBF\"VX, м/с [Text7]\",X [Text31]\r");
    int n = 0;
    for (; std::getline(rows, line); ++n) EXPECT_TRUE(line.starts_with(std::to_string(n) + ",")) << line;
    EXPECT_GT(n, 0);
    EXPECT_TRUE(text.ends_with("\r\n"));
    size_t headers = 0;
    for (size_t at = data.find("m1= "); at != std::string::npos; at = data.find("m1= ", at + 1)) ++headers;
    EXPECT_EQ(headers, static_cast<size_t>(n));
  } else {
    auto j = nlohmann::json::parse(text);
    EXPECT_EQ(j["interrupted"], true);
    EXPECT_GT(j["steps"].get<long>(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HangUpSignal,
                         ::testing::Values(HangUp{"LongRun", kLongRun, {SIGHUP}, false, 129},
                                           HangUp{"Sweep", kSweep, {SIGHUP}, false, 129},
                                           HangUp{"NohupLongRun", kLongRun, {SIGHUP, SIGTERM}, true, 130},
                                           HangUp{"NohupSweep", kSweep, {SIGHUP, SIGTERM}, true, 130}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
