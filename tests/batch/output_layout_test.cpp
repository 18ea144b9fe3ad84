// What kalvo-batch prints, to the byte where the byte is the contract: a single
// run's JSON layout (scripts compare it as text), the status line of a part
// that has not written a row yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "batch/batch.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

// Regression pin: the layout every kalvo-batch so far has printed, one space
// of indentation a level, each item on its own line; the format's name and
// version first, as the set-up and chart files have them.
TEST(SingleRunOutput, JsonIsIndentedOneSpaceALevel) {
  std::ostringstream out, err;
  ASSERT_EQ(RunBatch({"Command1", "ticks=1"}, out, err), 0) << err.str();
  const std::string text = out.str();
  EXPECT_TRUE(
      text.starts_with("{\n \"format\": \"kalvo-run\",\n \"version\": 1,\n \"fields\": {\n  \"Text1\": "
                       "\"1E-21\",\n  \"Text2\": \"-5\",\n"))
      << text.substr(0, 80);
  EXPECT_TRUE(text.ends_with("\n}\n"));
}

// A part whose rows.csv is empty has started nothing: status says which file.
TEST(StudyStatus, EmptyPartIsMissingAndNamesItsFile) {
  const fs::path study = testing::freshTestFolder("kalvo-status-");
  for (const char* part : {"part-0", "part-1"}) fs::create_directories(study / part);
  {
    std::ofstream rows(study / "part-0" / "rows.csv", std::ios::binary);
    std::ostringstream err;
    ASSERT_EQ(RunBatch({"--data-dir", (study / "part-0").string(), "--shard", "0/2", "--sweep", "Text7=0:3:1",
                        "--columns", "Text31", "Command1", "ticks=20"},
                       rows, err),
              0)
        << err.str();
  }
  std::ofstream(study / "part-1" / "rows.csv", std::ios::binary).close();
  std::vector<std::string> args = {"status", study.string()};
  std::ostringstream out, err;
  EXPECT_EQ(RunBatch(args, out, err), 1);
  EXPECT_NE(out.str().find("shard 0/2: whole, 2 rows\nshard 1/2: missing (" + (study / "part-1" / "rows.csv").string() +
                           " is empty)\n"),
            std::string::npos)
      << out.str();
  fs::remove_all(study);
}

}  // namespace
}  // namespace kalvo
