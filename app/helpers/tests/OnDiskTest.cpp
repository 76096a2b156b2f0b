#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Helpers.h"
#include "hostlib/Wrappers.h"
#include "zqtest/TempDrive.h"

namespace {

namespace fs = std::filesystem;

TEST(HasBytes, OnlyAFileOfAtLeastOneByteHasBytes) {
  zqtest::TempDrive t('T');
  t.Put("one.aai", "x");
  t.Put("empty.aai", "");
  fs::create_directories(t.Posix("folder.aai"));
  FILEIO file;
  EXPECT_TRUE(HasBytes(file, "T:\\one.aai"));
  for (const char* path : {"T:\\empty.aai", "T:\\missing.aai", "T:\\folder.aai"}) {
    EXPECT_FALSE(HasBytes(file, path)) << path;
  }
}

}  // namespace
