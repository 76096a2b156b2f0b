#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Helpers.h"
#include "hostlib/Wrappers.h"
#include "zqtest/TempDrive.h"

namespace {

namespace fs = std::filesystem;

// The main window's Start and the pass take a root for the scanned one by this one rule.
TEST(SameRootFolder, TwoRootsAreOneInEitherFormAndAnyCaseWhereTheDiskFindsOneFolder) {
  zqtest::TempDrive t('T');
  for (const char* folder : {"Films", "Music", "MUSIC", "\xC3\x9C" "bung"}) fs::create_directories(t.Posix(folder));
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {"T:\\Films", "T:\\Films\\", true},
      {"T:\\Films\\", "t:\\fILMS\\", true},
      {t.Posix("Films"), "T:\\Films\\", true},  // a POSIX path in its drive form, either side
      {"T:\\Films", t.Posix("Films/"), true},
      {"T:\\\xC3\x9C" "bung", "T:\\\xC3\xBC" "bung\\", true},  // a letter beyond ASCII in another case
      {"T:\\Music", "T:\\MUSIC", false},                      // two folders on this disk
      {"T:\\Films", "T:\\Film", false},
      {"T:\\Films", "T:\\Music", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameRootFolder(c.a, c.b), c.same) << c.a << " | " << c.b;
}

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
