#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Helpers.h"
#include "zqplatform/handles.h"
#include "zqtest/TempDrive.h"

namespace {

namespace fs = std::filesystem;

TEST(OnDisk, AFolderOrALinkToOneIsAFolderAndAnythingElseSaysWhyNot) {
  zqtest::TempDrive t('T');
  t.Put("Films/Alien/movie.mkv", "x");
  fs::create_directory_symlink(t.Posix("Films"), t.Posix("Linked"));
  fs::create_symlink(t.Posix("Films/Alien/movie.mkv"), t.Posix("LinkedFile"));
  fs::create_symlink(t.Posix("Gone"), t.Posix("Dangling"));
  const struct {
    const char* path;
    uint32_t error;
  } cases[] = {
      {"T:\\", 0},
      {"T:\\Films", 0},
      {"T:\\Films\\Alien\\", 0},
      {"T:\\Linked", 0},
      {"T:\\Films\\Alien\\movie.mkv", ERROR_DIRECTORY},
      {"T:\\LinkedFile", ERROR_DIRECTORY},
      {"T:\\Dangling", ERROR_DIRECTORY},
      {"T:\\Missing", ERROR_FILE_NOT_FOUND},
      {"T:\\Missing\\Deeper", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderError(c.path), c.error) << c.path;
    EXPECT_EQ(IsFolder(c.path), c.error == 0) << c.path;
  }
}

}  // namespace
