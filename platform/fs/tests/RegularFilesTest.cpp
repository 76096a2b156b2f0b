// Where the layer wants a file, only a regular file is opened or read: a device, FIFO or socket
// at the name is refused as not a regular file, at once and left as it stands, and a whole
// read stops at its bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "zqplatform/files.h"
#include "zqtest/NotAFile.h"
#include "zqtest/TempDrive.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Reader {
  const char* what;
  std::function<DWORD(const zqtest::TempDrive& t)> read;  // the error it ends with, 0 for none
};

DWORD Opened(HANDLE h) {
  const DWORD error = h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return error;
}

DWORD ReadWhole(const char* path, uint64_t limit) {
  return zq::fs::ReadRegularFile(path, limit) ? ERROR_SUCCESS : GetLastError();
}

const Reader kReaders[] = {
    {"CreateFileA for reading",
     [](const zqtest::TempDrive& t) {
       return Opened(CreateFileA(t.Win("odd").c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0));
     }},
    {"CreateFileA for writing, any case",
     [](const zqtest::TempDrive& t) {
       return Opened(CreateFileA(t.Win("ODD").c_str(), GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, 0));
     }},
    {"CreateFileA truncating",
     [](const zqtest::TempDrive& t) {
       return Opened(CreateFileA(t.Win("odd").c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0));
     }},
    {"ReadRegularFile", [](const zqtest::TempDrive& t) { return ReadWhole(t.Win("odd").c_str(), 1 << 20); }},
    {"ReadRegularPosixFile",
     [](const zqtest::TempDrive& t) {
       std::string bytes;
       return zq::fs::ReadRegularPosixFile(t.Posix("odd"), 1 << 20, bytes);
     }},
    {"CopyFileA from it",
     [](const zqtest::TempDrive& t) {
       return CopyFileA(t.Win("odd").c_str(), t.Win("copy").c_str(), false) ? ERROR_SUCCESS : GetLastError();
     }},
};

TEST(RegularFiles, ADeviceFifoOrSocketIsRefusedAtOnceAsNotARegularFileAndLeftStanding) {
  for (const zqtest::NotAFile kind : zqtest::kNotFiles) {
    for (const Reader& reader : kReaders) {
      SCOPED_TRACE(zqtest::NameOf(kind) + " / " + reader.what);
      zqtest::TempDrive t('T');
      zqtest::PlaceAt(kind, t.Posix("odd"));
      const fs::file_status before = fs::symlink_status(t.Posix("odd"));
      DWORD error = ERROR_SUCCESS;
      ASSERT_TRUE(zqtest::EndsWithin(10s, [&] { error = reader.read(t); }, t.Posix("odd"))) << "still waiting";
      EXPECT_EQ(error, ERROR_CANT_ACCESS_FILE);
      EXPECT_EQ(fs::symlink_status(t.Posix("odd")).type(), before.type());
      EXPECT_FALSE(t.Has("copy"));
    }
  }
}

TEST(RegularFiles, AWholeReadStopsAtItsBound) {
  constexpr uint64_t kLimit = 1 << 20;
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> make;
    DWORD error;
    uint64_t bytes;  // read, where read
  };
  auto sized = [](uint64_t size) {
    return [size](const fs::path& file) {
      std::ofstream(file, std::ios::binary) << "";
      fs::resize_file(file, size);
    };
  };
  const Case cases[] = {
      {"an empty file", sized(0), ERROR_SUCCESS, 0},
      {"a file of the bound", sized(kLimit), ERROR_SUCCESS, kLimit},
      {"a file one byte over", sized(kLimit + 1), ERROR_FILE_TOO_LARGE, 0},
      {"a file of gigabytes", sized(uint64_t{8} << 30), ERROR_FILE_TOO_LARGE, 0},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, ERROR_ACCESS_DENIED, 0},
      {"a link to a file of the bound", [&](const fs::path& file) {
         sized(kLimit)(file.parent_path() / "target");
         fs::create_symlink(file.parent_path() / "target", file);
       }, ERROR_SUCCESS, kLimit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zqtest::TempDrive t('T');
    c.make(t.Posix("file"));
    SetLastError(0);
    const std::optional<std::string> read = zq::fs::ReadRegularFile(t.Win("file").c_str(), kLimit);
    EXPECT_EQ(read.has_value(), c.error == ERROR_SUCCESS);
    EXPECT_EQ(read ? ERROR_SUCCESS : GetLastError(), c.error);
    if (read) {
      EXPECT_EQ(read->size(), c.bytes);
    }
    std::string bytes;
    EXPECT_EQ(zq::fs::ReadRegularPosixFile(t.Posix("file"), kLimit, bytes), c.error);
    EXPECT_EQ(bytes.size(), c.bytes);
  }

  // The start of a longer file, where only its start is wanted.
  zqtest::TempDrive t('T');
  t.Put("long", std::string(100, 'a') + std::string(100, 'b'));
  std::string start;
  EXPECT_EQ(zq::fs::ReadRegularPosixFile(t.Posix("long"), 100, start, zq::fs::PastLimit::Leave), ERROR_SUCCESS);
  EXPECT_EQ(start, std::string(100, 'a'));
}

}  // namespace
