// Inputs that once made the fuzz target fail, replayed on every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

#include "fuzz_input.h"

namespace {

std::vector<std::filesystem::path> regressionInputs() {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(KALVO_FUZZ_REGRESSIONS))
    if (e.is_regular_file() && e.path().filename() != "README") files.push_back(e.path());
  // Directory iteration has no set order; sorting makes the inputs run, and fail, in the same
  // order each time.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(FuzzRegressions, EveryKeptInputRunsCleanly) {
  auto dir = std::filesystem::temp_directory_path() / ("kalvo-fuzz-regr-" + std::to_string(::getpid()));
  auto files = regressionInputs();
  // With an empty folder the loop below would check nothing and the test would pass.
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file name in the message tells which input threw; the loop then goes on with the others.
    EXPECT_NO_THROW(kalvo::fuzz::RunInput(bytes.data(), bytes.size(), dir)) << f;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
