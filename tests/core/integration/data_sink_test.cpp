// The core forms the data file's groups and hands them to the panel's sink; the
// sink's answer becomes the start's or the step's message. A sink of the test's
// own stands in for kalvo.dat: what it is told and what it answers is all there is.
#include "core/data_sink.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "core/scenario.h"

namespace kalvo {
namespace {

using testing::Scenario;

// Keeps every group it takes; the call numbered failOn (from 1) fails instead.
class RecordingSink : public DataSink {
 public:
  struct Group {
    std::string lines;
    DataGroup kind;
  };
  DataAppendResult append(std::string_view lines, DataGroup kind) override {
    if (++m_calls == failOn) return failure;
    groups.push_back({std::string(lines), kind});
    return {};
  }
  std::vector<Group> groups;
  int failOn = 0;
  DataAppendResult failure;

 private:
  int m_calls = 0;
};

size_t lineEnds(const std::string& s) {
  size_t n = 0;
  for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) ++n;
  return n;
}

// A logged run: its header, then each record as one group of its two lines; then
// a run with "File" off, whose header says that nobody asked for its records.
TEST(DataSink, GetsWholeGroupsThatTellLoggedRunsFromOthers) {
  Scenario s;
  RecordingSink sink;
  s.p.setDataSink(&sink);
  s.set(field::NCf, "1").check(kDataFile, true);
  s.start();
  s.tick(6);
  const size_t logged = sink.groups.size();
  s.check(kDataFile, false);
  s.start();
  s.tick(6);
  ASSERT_GE(logged, 3u) << "a header and records";
  ASSERT_EQ(sink.groups.size(), logged + 1) << "an unlogged run: its header only";

  EXPECT_EQ(sink.groups[0].kind, DataGroup::LoggedStart);
  EXPECT_EQ(sink.groups[logged].kind, DataGroup::UnloggedStart);
  for (size_t k : {size_t{0}, logged}) {
    const std::string& header = sink.groups[k].lines;
    EXPECT_TRUE(header.starts_with("m1= ") && header.ends_with("\r\n")) << header;
    EXPECT_EQ(lineEnds(header), 1u) << header;
  }
  for (size_t k = 1; k < logged; ++k) {
    const auto& g = sink.groups[k];
    EXPECT_EQ(g.kind, DataGroup::StepRecord) << k;
    EXPECT_TRUE(g.lines.starts_with("T= ") && g.lines.ends_with("\r\n")) << g.lines;
    EXPECT_EQ(lineEnds(g.lines), 2u) << "both lines of the record in one group: " << g.lines;
    EXPECT_NE(g.lines.find("\r\nX= "), std::string::npos) << g.lines;
  }
  EXPECT_TRUE(s.messages().empty());
}

struct FailureCase {
  const char* name;
  int failOn;  // 1: the start's header, 2: the first record
  bool fileOn;
  DataAppend outcome;
  int error;
  std::string message;
  bool running;  // stepping goes on after the failure
};
// gtest prints the case by this, in test listings and failures.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class DataSinkFailure : public ::testing::TestWithParam<FailureCase> {};

// The header's failure names the file and the system's reason in the user's
// words and refuses only a run that is to be logged; a record's failure stops
// the run with the short message.
TEST_P(DataSinkFailure, BecomesTheMessageOfTheOperation) {
  const auto& c = GetParam();
  Scenario s;
  RecordingSink sink;
  sink.failOn = c.failOn;
  sink.failure = {c.outcome, "/shared/data/kalvo.dat", c.error};
  s.p.setDataSink(&sink);
  s.set(field::NCf, "1").check(kDataFile, c.fileOn);
  s.start();
  s.tick(3);
  EXPECT_EQ(s.messages(), std::vector<std::string>{c.message});
  EXPECT_EQ(s.p.timerOn(), c.running);
}

const std::string kCannotWrite = "Не удаётся записать файл данных /shared/data/kalvo.dat: ";

// A logged start whose header cannot be opened for the given reason.
FailureCase headerFails(const char* name, int error, const std::string& reason) {
  return {name, 1, true, DataAppend::CannotOpen, error, kCannotWrite + reason, false};
}

INSTANTIATE_TEST_SUITE_P(Table, DataSinkFailure,
                         ::testing::Values(headerFails("NoAccess", EACCES, "нет доступа"),
                                           headerFails("NotPermitted", EPERM, "нет доступа"),
                                           headerFails("ReadOnlyDisk", EROFS, "диск только для чтения"),
                                           headerFails("NoFolder", ENOENT, "нет такой папки"),
                                           headerFails("NotAFolderOnTheWay", ENOTDIR, "нет такой папки"),
                                           headerFails("AFolderInItsPlace", EISDIR, "на этом месте папка"),
                                           headerFails("DiskFull", ENOSPC, "нет места на диске"),
                                           headerFails("QuotaReached", EDQUOT, "нет места на диске"),
                                           headerFails("TooLarge", EFBIG, "файл слишком велик"),
                                           headerFails("ASymbolicLink", ELOOP, "это символическая ссылка"),
                                           headerFails("AnotherReason", EIO, "ошибка записи"),
                                           headerFails("NoReasonKnown", 0, "ошибка записи"),
                                           FailureCase{"HeaderOfAnUnloggedRun", 1, false, DataAppend::CannotWrite,
                                                       ENOSPC, kCannotWrite + "нет места на диске", true},
                                           FailureCase{"FirstRecord", 2, true, DataAppend::CannotWrite, ENOSPC,
                                                       "Ошибка записи в файл", false}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kalvo
