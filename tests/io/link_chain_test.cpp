// A save through a chain of symbolic links ends where the kernel would: it
// follows up to 40 links in a path and refuses one more (ELOOP), and the file
// at the chain's end gets the bytes.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "io/safe_file.h"
#include "../test_folder.h"

namespace kalvo {
namespace {

namespace fs = std::filesystem;

// dir/l1 → dir/f, dir/lk → dir/l(k−1): the path dir/l<links>.
fs::path chain(const fs::path& dir, int links) {
  std::string previous = "f";
  for (int k = 1; k <= links; ++k) {
    const std::string name = "l" + std::to_string(k);
    fs::create_symlink(previous, dir / name);
    previous = name;
  }
  return dir / previous;
}

class LinkChain : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::freshTestFolder("kalvo-link-chain-"); }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(LinkChain, SavesThroughFewerLinksThanTheKernelsLimit) {
  for (int links : {1, 39}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = chain(dir, links);
    ASSERT_TRUE(saveFile(path, "new\n")) << links << " links: " << std::strerror(errno);
    EXPECT_EQ(testing::fileBytes(dir / "f"), "new\n") << links;
    EXPECT_TRUE(fs::is_symlink(path)) << "the links stay";
  }
}

TEST_F(LinkChain, RefusesOneLinkMoreThanTheKernel) {
  const fs::path path = chain(dir, 41);
  EXPECT_FALSE(saveFile(path, "new\n"));
  EXPECT_EQ(errno, ELOOP);
  EXPECT_FALSE(fs::exists(dir / "f"));
}

// The kernel resolves a path of exactly 40 links (cat follows it); the save
// follows as many.
TEST_F(LinkChain, SavesThroughAsManyLinksAsTheKernelFollows) {
  const fs::path path = chain(dir, 40);
  ASSERT_TRUE(saveFile(path, "new\n")) << std::strerror(errno);
  EXPECT_EQ(testing::fileBytes(dir / "f"), "new\n");
}

}  // namespace
}  // namespace kalvo
