#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "zqplatform/files.h"
#include "zqtest/TempDrive.h"

namespace {

namespace fs = std::filesystem;

// A link is told by what it leads to, with or without a final separator; what is no link is
// none, whatever it is.
TEST(FolderQueries, ALinkIsToldByWhatItLeadsToAndAnythingElseIsNone) {
  zqtest::TempDrive t('T');
  t.Put("Films/movie.mkv", "x");
  fs::create_directory_symlink(t.Posix("Films"), t.Posix("ToFolder"));
  fs::create_symlink(t.Posix("Films/movie.mkv"), t.Posix("ToFile"));
  fs::create_symlink(t.Posix("Gone"), t.Posix("Dangling"));
  const struct {
    const char* path;
    zq::fs::LinkKind kind;
  } cases[] = {
      {"T:\\ToFolder", zq::fs::LinkKind::ToFolder}, {"T:\\ToFolder\\", zq::fs::LinkKind::ToFolder},
      {"T:\\ToFile", zq::fs::LinkKind::ToOther},    {"T:\\Dangling", zq::fs::LinkKind::ToOther},
      {"T:\\Films", zq::fs::LinkKind::None},        {"T:\\Films\\", zq::fs::LinkKind::None},
      {"T:\\Films\\movie.mkv", zq::fs::LinkKind::None}, {"T:\\Missing", zq::fs::LinkKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(zq::fs::LinkAt(c.path), c.kind) << c.path;
}

}  // namespace
