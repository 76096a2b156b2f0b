// A failed conversion says which of its files failed and why: the target with the system's
// reason (a full disk, a read-only file system, a folder without the right to write), the
// source with the system's reason where it cannot be opened, else with the image library's.
// Converted here and converted ahead on a worker of the pool alike.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <fstream>
#include <thread>

#include "DialogAnswers.h"
#include "Image.h"
#include "ZQ_Graphic.h"
#include "codecs/Codecs.h"
#include "hostlib/ConversionPool.h"
#include "hostlib/Picture.h"
#include "zqplatform/errortext.h"
#include "zqplatform/handles.h"
#include "zqtest/DriveMap.h"
#include "zqtest/FileBytes.h"
#include "zqtest/NotAFile.h"
#include "zqtest/OrdinaryUser.h"
#include "zqtest/ScratchFolder.h"
#include "zqtest/SmallVolume.h"
#include "zqtest/TreeContents.h"

namespace {

namespace fs = std::filesystem;
using hostlib::Conversion;
using hostlib::ConversionPool;
using orvid::test::WaitFor;

// The details of the conversion as GRCONVERT makes it here.
std::string ConvertedHere(const Conversion& c) {
  const int32_t result = GRCONVERT(c.source, c.target, c.resizeMode, c.width, c.height, c.filter);
  return ConversionFailureDetails(c.source, c.target, result, GetLastError());
}

// The details of the conversion as a worker of the pool converts it ahead.
std::string ConvertedAhead(const Conversion& c) {
  ConversionPool pool({{1, c}});
  if (!WaitFor([&] { return pool.Holding().converted == 1; })) return "not converted ahead";
  const int32_t result = pool.Convert(1, c);
  return ConversionFailureDetails(c.source, c.target, result, GetLastError());
}

class ConversionFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    hostlib::SetConversionThreads(2);
    fs::permissions(disk_.path(), fs::perms::all);  // reachable for an ordinary user too
    zq::gr::Image image = zq::gr::MakeImage(300, 300, false);
    std::fill(image.pixels.get(), image.pixels.get() + 300 * 300 * 4, uint8_t{200});
    ASSERT_TRUE(zq::gr::WriteFileWith(zq::gr::WriteJpeg, image, (disk_ / "folder.jpg").string()));
    std::string jpeg = zqtest::FileBytes(disk_ / "folder.jpg");
    std::ofstream(disk_ / "cut.jpg", std::ios::binary) << jpeg.substr(0, jpeg.size() / 2);
    std::ofstream(disk_ / "notes.jpg", std::ios::binary) << "no picture at all";
    fs::create_directories(disk_ / "folder.png");
    fs::create_directories(disk_ / "Locked");
    fs::permissions(disk_ / "Locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
  }
  void TearDown() override { hostlib::SetConversionThreads(std::thread::hardware_concurrency()); }

  static std::string Reason(DWORD error) { return zq::ErrorReason(error); }
  // Each way of converting gives the details expected, and the disk stays as it was.
  void Expect(const Conversion& c, const std::string& details, const fs::path& disk) {
    const auto before = zqtest::Contents(disk);
    EXPECT_EQ(ConvertedHere(c), details) << "converted here";
    EXPECT_EQ(ConvertedAhead(c), details) << "converted ahead";
    EXPECT_EQ(zqtest::Contents(disk), before);
  }

  zqtest::ScratchFolder disk_{"conversion-failure"};
  zqtest::DriveMap drives_{"T=" + disk_.path().string()};
};

TEST_F(ConversionFailure, ASourceThatCannotBeReadIsNamedWithWhyNotAndTheTargetIsNotTouched) {
  const struct {
    const char* source;
    const char* target;
    std::string why;
  } cases[] = {
      {"T:\\gone.jpg", "T:\\folder.aai", "cannot be read: " + Reason(ERROR_FILE_NOT_FOUND)},
      {"T:\\Gone\\folder.jpg", "T:\\folder.aai", "cannot be read: " + Reason(ERROR_PATH_NOT_FOUND)},
      {"T:\\folder.png", "T:\\folder.aai", "cannot be read: " + Reason(ERROR_ACCESS_DENIED)},
      {"T:\\cut.jpg", "T:\\folder.aai", "cannot be read: the picture data is damaged or cut short"},
      {"T:\\notes.jpg", "T:\\folder.aai", "cannot be read: not a picture type the library reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    Expect({c.source, c.target}, std::string(c.source) + " - " + c.why, disk_.path());
  }
  // A device, FIFO or socket in a picture's place is never opened.
  for (const zqtest::NotAFile kind : zqtest::kNotFiles) {
    SCOPED_TRACE(zqtest::NameOf(kind));
    zqtest::PlaceAt(kind, disk_ / "odd.jpg");
    ASSERT_TRUE(zqtest::EndsWithin(std::chrono::seconds(30), [&] {
      Expect({"T:\\odd.jpg", "T:\\folder.aai"}, "T:\\odd.jpg - cannot be read: " + Reason(ERROR_CANT_ACCESS_FILE),
             disk_.path());
    }, disk_ / "odd.jpg"));
    fs::remove(disk_ / "odd.jpg");
  }
  Expect({"T:\\folder.jpg", "T:\\folder.gif"}, "T:\\folder.gif - cannot be written: not a picture type the library writes",
         disk_.path());
}

TEST_F(ConversionFailure, ATargetOnAFullDiskIsNamedWithTheDiskFull) {
  zqtest::SmallVolume volume("64k");
  if (!volume.mounted()) GTEST_SKIP() << "mounting a small volume needs mount rights";
  zqtest::DriveMap both("T=" + disk_.path().string() + ";F=" + volume.folder());
  std::ofstream(fs::path(volume.folder()) / "folder.aai", std::ios::binary) << "old picture";
  Expect({"T:\\folder.jpg", "F:\\folder.aai"}, "F:\\folder.aai - cannot be written: " + Reason(ERROR_DISK_FULL),
         volume.folder());
}

TEST_F(ConversionFailure, ATargetOnAReadOnlyDiskIsNamedWithTheDiskWriteProtected) {
  zqtest::SmallVolume volume("64k");
  if (!volume.mounted()) GTEST_SKIP() << "mounting a small volume needs mount rights";
  ASSERT_EQ(mount("tmpfs", volume.folder().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
  zqtest::DriveMap both("T=" + disk_.path().string() + ";R=" + volume.folder());
  Expect({"T:\\folder.jpg", "R:\\folder.aai"}, "R:\\folder.aai - cannot be written: " + Reason(ERROR_WRITE_PROTECT),
         volume.folder());
}

TEST_F(ConversionFailure, ATargetInAFolderWithoutTheRightToWriteIsNamedWithAccessDenied) {
  std::ofstream(disk_ / "Locked" / "probe") << "";
  fs::permissions(disk_ / "Locked" / "probe", fs::perms::none);
  const zqtest::OrdinaryUser user(disk_ / "Locked" / "probe");
  if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
  Expect({"T:\\folder.jpg", "T:\\Locked\\folder.aai"},
         "T:\\Locked\\folder.aai - cannot be written: " + Reason(ERROR_ACCESS_DENIED), disk_.path());
}

}  // namespace
