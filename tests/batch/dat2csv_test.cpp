// kalvo-batch dat2csv on what is not a data file, and stopped midway: a FIFO or a
// device is refused before it is opened (a FIFO would wait for a writer,
// /dev/zero never ends), a file without line ends is refused at its first line
// without being taken into memory, and Ctrl+C or SIGTERM ends it with status 130
// and no table, or, into a pipe, a table of whole rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "batch/run_batch.h"
#include "../test_folder.h"

namespace kalvo::batchtest {
namespace {

namespace fs = std::filesystem;

const std::string kHeader =
    "m1= 1    m2= 5.9742E24    q1= 0    q2= 0    Xn= -9    Yn= 4    VXn= 0    VYn= 0    Rz= 6.37E6\r\n";
const std::string kRecord =
    "T= 0.05    i= 2\r\nX= -9    Y= 3.98775    VX= 0    VY= -0.49    FX= 0    FY= -9.8    E0= 88.2    E= 88.2\r\n";

void writeAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A data file of one run with the given number of records, written in pieces.
void writeRecords(const fs::path& p, size_t records) {
  std::ofstream out(p, std::ios::binary);
  out << kHeader;
  std::string piece;
  for (int k = 0; k < 10000; ++k) piece += kRecord;
  for (size_t done = 0; done < records; done += 10000) out << piece;
}

class Dat2csv : public ::testing::Test {
 protected:
  void SetUp() override { dir = kalvo::testing::freshTestFolder("kalvo-dat2csv-"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

struct Refused {
  const char* name;
  // Makes the input in the folder; returns its path.
  std::function<fs::path(const fs::path& dir)> make;
  std::string why;  // after "kalvo-batch: dat2csv: " and the input's name
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
class Dat2csvRefuses : public Dat2csv, public ::testing::WithParamInterface<Refused> {};

// A sanitizer reserves terabytes of address space for its shadow before main:
// under a limit on the address space it could not start. The time limit holds
// for every build.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr const char* kMemoryLimit = "";
#else
constexpr const char* kMemoryLimit = "ulimit -v 400000;";
#endif

// Status 1, one line naming the input, and the old table as it was: nothing
// beside it either. Under a memory limit of 400 MB (not under a sanitizer), and a time limit: a FIFO
// used to hang the conversion beyond SIGTERM (killed after 5 s more then).
TEST_P(Dat2csvRefuses, WithOneLineAndTheOldTableKept) {
  const fs::path data = GetParam().make(dir);
  const fs::path out = dir / "runs.csv";
  writeAll(out, "old table\r\n");
  const auto before = namesIn(dir);
  Result r =
      run({"-k", "5", "60", KALVO_BATCH_EXE, "dat2csv", data.string(), out.string()}, {kMemoryLimit, {}, "timeout"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "kalvo-batch: dat2csv: " + data.string() + ": " + GetParam().why + "\n");
  EXPECT_EQ(fileText(out), "old table\r\n");
  EXPECT_EQ(namesIn(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, Dat2csvRefuses,
    ::testing::Values(
        Refused{"Fifo",
                [](const fs::path& d) {
                  ::mkfifo((d / "kalvo.dat").c_str(), 0600);
                  return d / "kalvo.dat";
                },
                "cannot be read (not a file)"},
        Refused{"DevZero", [](const fs::path&) { return fs::path("/dev/zero"); }, "cannot be read (not a file)"},
        Refused{"DevNull", [](const fs::path&) { return fs::path("/dev/null"); }, "cannot be read (not a file)"},
        Refused{"LinkToADevice",
                [](const fs::path& d) {
                  fs::create_symlink("/dev/zero", d / "kalvo.dat");
                  return d / "kalvo.dat";
                },
                "cannot be read (not a file)"},
        Refused{"Folder",
                [](const fs::path& d) {
                  fs::create_directories(d / "kalvo.dat");
                  return d / "kalvo.dat";
                },
                "cannot be read"},
        // 1 GiB without a line end (sparse: no disk): a line is never
        // held whole.
        Refused{"NoLineEnds",
                [](const fs::path& d) {
                  writeAll(d / "image.bin", "");
                  fs::resize_file(d / "image.bin", 1ull << 30);
                  return d / "image.bin";
                },
                "line 1 is not a line of a data file"},
        // A record whose count has 5 000 digits: longer than any line
        // the program writes, refused though its labels fit.
        Refused{"OverlongRecordLine",
                [](const fs::path& d) {
                  writeAll(d / "kalvo.dat", kHeader + "T= 0.05    i= " + std::string(5000, '1') + "\r\n" +
                                                kRecord.substr(kRecord.find("X=")));
                  return d / "kalvo.dat";
                },
                "line 2 is not a line of a data file"},
        Refused{"OverlongStateLine",
                [](const fs::path& d) {
                  writeAll(d / "kalvo.dat", kHeader + "T= 0.05    i= 2\r\nX= " + std::string(5000, '9') +
                                                kRecord.substr(kRecord.find("    Y=")));
                  return d / "kalvo.dat";
                },
                "line 3 should hold the state of the record above it"}),
    [](const auto& param) { return std::string(param.param.name); });

// The position of the process's descriptor open on file, or -1 when it has none.
long long readPosition(pid_t pid, const fs::path& file) {
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  std::error_code ec;
  const fs::path real = fs::canonical(file);
  for (const auto& fd : fs::directory_iterator(fds, ec)) {
    if (fs::read_symlink(fd.path(), ec) != real) continue;
    std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd.path().filename().string());
    for (std::string line; std::getline(info, line);)
      if (line.starts_with("pos:")) return std::stoll(line.substr(4));
  }
  return -1;
}

// True while the (single-threaded) process sits in write(2); where the kernel
// does not show the call, the full pipe alone is the mark.
pid_t start(const std::vector<std::string>& words, const fs::path& err) { return startBatch(words, "", err); }

int exitStatus(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Dat2csvSignal : public Dat2csv, public ::testing::WithParamInterface<int> {};

// The signal comes once the table has begun (its new file beside OUT holds the
// first rows) while lines are left to read — the process is held (SIGSTOP) to
// look: status 130, one line, the old table as it was and nothing beside it.
TEST_P(Dat2csvSignal, IntoAFileLeavesTheOldTable) {
  const fs::path data = dir / "kalvo.dat", out = dir / "runs.csv", err = dir / "err";
  writeRecords(data, 600000);  // 62 MB
  writeAll(out, "old table\r\n");
  const auto size = static_cast<long long>(fs::file_size(data));
  pid_t pid = start({"dat2csv", data.string(), out.string()}, err);
  auto begun = [&] {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with(".runs.csv.") && fs::file_size(e.path(), ec) > 0 && !ec) return true;
    return false;
  };
  for (;;) {
    ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "ended before the signal: " << fileText(err);
    if (catches(pid, GetParam()) && begun()) break;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ::kill(pid, SIGSTOP);
  ASSERT_EQ(::waitpid(pid, nullptr, WUNTRACED), pid);
  const long long at = readPosition(pid, data);
  ASSERT_GE(at, 0) << "the data file is open";
  ASSERT_LT(at, size) << "lines are left to read when the signal comes";
  ::kill(pid, GetParam());
  ::kill(pid, SIGCONT);
  EXPECT_EQ(exitStatus(pid), 130);
  EXPECT_EQ(fileText(err), "kalvo-batch: dat2csv: interrupted; nothing was written\n");
  EXPECT_EQ(fileText(out), "old table\r\n");
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"err", "kalvo.dat", "runs.csv"}));
}

// OUT a FIFO whose reader waits: kalvo-batch is blocked writing into it when the
// signal comes. The reader gets the heading and whole rows, each the record's,
// and the status is 130.
TEST_P(Dat2csvSignal, IntoAPipeEndsAfterAWholeRow) {
  const fs::path data = dir / "kalvo.dat", fifo = dir / "runs.csv", err = dir / "err";
  const size_t records = 200000;
  writeRecords(data, records);
  writeAll(dir / "one.dat", kHeader + kRecord);
  Result one = run({"dat2csv", (dir / "one.dat").string(), (dir / "one.csv").string()});
  ASSERT_EQ(one.status, 0) << one.err;
  const std::string table = fileText(dir / "one.csv");
  const std::string heading = table.substr(0, table.find("\r\n") + 2), row = table.substr(heading.size());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  pid_t pid = start({"dat2csv", data.string(), fifo.string()}, err);
  ASSERT_GT(::fcntl(reader, F_GETPIPE_SZ), 0);
  for (;;) {
    ASSERT_EQ(::waitpid(pid, nullptr, WNOHANG), 0) << "ended before the signal: " << fileText(err);
    if (catches(pid, GetParam()) && blockedOnAFullPipe(pid, reader)) break;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(pid, GetParam());
  const std::string text = readToEnd(reader);
  EXPECT_EQ(exitStatus(pid), 130);
  EXPECT_EQ(fileText(err), "kalvo-batch: dat2csv: interrupted; only whole rows were written\n");
  ASSERT_EQ(text.substr(0, heading.size()), heading);
  size_t rows = 0;
  for (size_t at = heading.size(); at < text.size(); at += row.size(), ++rows)
    ASSERT_EQ(text.substr(at, row.size()), row) << "row " << rows << " whole";
  EXPECT_GT(rows, 0u) << "the pipe was full when the signal came";
  EXPECT_LT(rows, records) << "stopped before the end";
}

INSTANTIATE_TEST_SUITE_P(Table, Dat2csvSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& param) { return std::string(param.param == SIGINT ? "Sigint" : "Sigterm"); });

}  // namespace
}  // namespace kalvo::batchtest
