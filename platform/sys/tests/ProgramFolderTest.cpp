/*
 * Checks that ProgramFolder names the test executable's folder with a trailing slash. The current
 * folder is switched to a scratch folder during the call, to show the result does not follow it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "zqplatform/system.h"
#include "zqtest/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, IsTheExecutablesFolderWhateverFolderIsCurrent) {
  const zqtest::ScratchFolder elsewhere("zq-program-folder");
  const fs::path before = fs::current_path();
  fs::current_path(elsewhere.path());
  const std::string folder = zq::sys::ProgramFolder();
  fs::current_path(before);

  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::equivalent(folder, TEST_PROGRAM_FOLDER)) << folder;
  EXPECT_FALSE(fs::equivalent(folder, elsewhere.path())) << folder;
}

}  // namespace
