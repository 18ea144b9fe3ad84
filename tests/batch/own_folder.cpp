// Every process of these tests works in a folder of its own: ctest runs the
// tests as parallel processes, and a run of kalvo-batch without --data-dir logs
// into kalvo.dat in the current folder, which a logging run holds for itself
// from its start to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace kalvo::testing {
namespace {

class OwnFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    m_before = std::filesystem::current_path();
    m_folder = std::filesystem::temp_directory_path() / ("kalvo-batch-tests-" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    std::filesystem::current_path(m_folder);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::current_path(m_before, ignored);
    std::filesystem::remove_all(m_folder, ignored);
  }

 private:
  std::filesystem::path m_before, m_folder;
};

[[maybe_unused]] ::testing::Environment* const kOwnFolder = ::testing::AddGlobalTestEnvironment(new OwnFolder);

}  // namespace
}  // namespace kalvo::testing
