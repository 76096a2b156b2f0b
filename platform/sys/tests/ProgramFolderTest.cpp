#include <gtest/gtest.h>

#include <filesystem>

#include "zqplatform/files.h"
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
  EXPECT_EQ(folder.back(), '\\');
  EXPECT_EQ(folder.find('/'), std::string::npos) << folder;  // the Windows view
  DWORD error = 0;
  const std::string posix = zq::fs::ResolvePath(folder, &error);
  ASSERT_EQ(error, 0u) << folder;
  EXPECT_TRUE(fs::equivalent(posix, TEST_PROGRAM_FOLDER)) << posix;
  EXPECT_FALSE(fs::equivalent(posix, elsewhere.path())) << posix;
}

}  // namespace
