// The folder lock between holders: refused while held, free once its holder is gone, however
// it went, and the folder named by any path; whether a path still names the folder locked.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "zqplatform/files.h"
#include "zqplatform/folderlock.h"
#include "zqtest/DriveMap.h"
#include "zqtest/HoldingProcess.h"
#include "zqtest/ScratchFolder.h"
#include "zqtest/SmallVolume.h"
#include "zqtest/TreeContents.h"

namespace {

namespace fs = std::filesystem;
using zq::fs::FolderLock;

// Each test gets the tree Root/Films/Alien.mkv and drive T mapped onto the scratch folder, so
// "T:\Root" and Posix() name the same folder.
class FolderLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch_ / "Root/Films");
    std::ofstream(scratch_ / "Root/Films/Alien.mkv") << "film";
  }
  std::string Posix() const { return (scratch_ / "Root").string(); }
  // A process that takes the lock on Root and holds it until it is released or killed.
  zqtest::HoldingProcess HolderInAnotherProcess() const {
    return zqtest::HoldingProcess([this] {
      // Kept in a static so the lock outlives the lambda: the other process holds it until it is
      // released or killed. The returned bool is what holding() reports.
      static std::unique_ptr<FolderLock> held;
      held = FolderLock::Take(Posix().c_str());
      return held != nullptr;
    });
  }

  zqtest::ScratchFolder scratch_{"folder-lock"};
  zqtest::DriveMap drives_{"T=" + scratch_.path().string()};
};

TEST_F(FolderLockTest, AnotherProcessIsRefusedWhileTheHolderLivesByAnyPathAndTakesItOnceItEnds) {
  zqtest::HoldingProcess holder = HolderInAnotherProcess();
  ASSERT_TRUE(holder.holding());
  // A different case, a final separator and a ".." step all name the same locked folder, and each
  // is refused with ERROR_LOCK_VIOLATION.
  for (const char* path : {"T:\\Root", "t:\\root\\", "T:\\Root\\Films\\.."}) {
    SCOPED_TRACE(path);
    SetLastError(0);
    EXPECT_EQ(FolderLock::Take(path), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  }
  EXPECT_NE(FolderLock::Take("T:\\Root\\Films"), nullptr) << "a folder below is a folder of its own";
  holder.Release();
  EXPECT_NE(FolderLock::Take("T:\\Root"), nullptr);
}

TEST_F(FolderLockTest, AHolderKilledOutrightLeavesNoLockBehind) {
  zqtest::HoldingProcess holder = HolderInAnotherProcess();
  ASSERT_TRUE(holder.holding());
  EXPECT_EQ(FolderLock::Take("T:\\Root"), nullptr);
  // The holder is killed without releasing the lock, yet the next Take succeeds.
  ASSERT_TRUE(holder.Kill());
  EXPECT_NE(FolderLock::Take("T:\\Root"), nullptr);
}

TEST_F(FolderLockTest, EveryTakeInOneProcessIsAHolderOfItsOwnUntilItsObjectGoes) {
  std::unique_ptr<FolderLock> first = FolderLock::Take("T:\\Root");
  ASSERT_NE(first, nullptr);
  SetLastError(0);
  // The second Take comes from the same process and uses the POSIX spelling, yet it is refused as
  // if it came from another holder.
  EXPECT_EQ(FolderLock::Take(Posix().c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  first.reset();
  EXPECT_NE(FolderLock::Take(Posix().c_str()), nullptr);
}

TEST_F(FolderLockTest, TheLockedFolderKeepsItsTreeAsItWasAndStaysOpenToWriters) {
  const auto before = zqtest::Contents(scratch_.path());
  {
    const std::unique_ptr<FolderLock> held = FolderLock::Take("T:\\Root");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(zqtest::Contents(scratch_.path()), before);
    // Writing inside the locked folder works. The file is removed before the check, so the
    // comparison after the block matches the first snapshot again.
    std::ofstream(scratch_ / "Root/Films/dune_folder.txt") << "icon_path = folder.aai\r\n";
    EXPECT_TRUE(fs::exists(scratch_ / "Root/Films/dune_folder.txt"));
    fs::remove(scratch_ / "Root/Films/dune_folder.txt");
  }
  EXPECT_EQ(zqtest::Contents(scratch_.path()), before);
}

TEST_F(FolderLockTest, APathThatNamesNoFolderIsRefusedWithItsReason) {
  struct Case {
    const char* path;
    DWORD error;
  };
  // A file gives ERROR_DIRECTORY. A missing last name gives ERROR_FILE_NOT_FOUND. A missing folder
  // above, a name below a file, or a null path gives ERROR_PATH_NOT_FOUND.
  const Case cases[] = {
      {"T:\\Root\\Films\\Alien.mkv", ERROR_DIRECTORY},
      {"T:\\Root\\Gone", ERROR_FILE_NOT_FOUND},
      {"T:\\Root\\Gone\\Deeper", ERROR_PATH_NOT_FOUND},
      {"T:\\Root\\Films\\Alien.mkv\\Below", ERROR_PATH_NOT_FOUND},
      {nullptr, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "null");
    SetLastError(0);
    EXPECT_EQ(FolderLock::Take(c.path), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

}  // namespace

// The lock holds the folder, not its path: the path names it while it stands there, by any
// spelling or link, and no longer once it was moved away and something else stands there.
TEST_F(FolderLockTest, APathStandsForTheLockedFolderOnlyWhileThatFolderIsThere) {
  const std::unique_ptr<FolderLock> held = FolderLock::Take("T:\\Root");
  ASSERT_NE(held, nullptr);
  fs::create_directory_symlink(scratch_ / "Root", scratch_ / "Link");
  const std::string posix = Posix();
  // The symlink and the POSIX path name the locked folder as well.
  for (const char* path : {"T:\\Root", "t:\\root\\", "T:\\Link", posix.c_str()}) EXPECT_TRUE(held->StandsAt(path)) << path;
  struct Case {
    const char* what;
    std::function<void()> change;
    DWORD error;
  };
  // "moved away" changes nothing and leaves Root missing. An empty folder in its place is another
  // folder and gives ERROR_FILE_INVALID.
  const Case cases[] = {
      {"moved away", [] {}, ERROR_FILE_NOT_FOUND},
      {"an empty folder in its place", [this] { fs::create_directory(scratch_ / "Root"); }, ERROR_FILE_INVALID},
      {"a file in its place", [this] { std::ofstream(scratch_ / "Root") << "x"; }, ERROR_DIRECTORY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case moves the folder away and applies its change. The lock must follow the folder to
    // "Moved". Afterwards whatever the change left at Root is removed, and the folder is put back.
    fs::rename(scratch_ / "Root", scratch_ / "Moved");
    c.change();
    SetLastError(0);
    EXPECT_FALSE(held->StandsAt("T:\\Root"));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_TRUE(held->StandsAt("T:\\Moved"));
    fs::remove(scratch_ / "Root");
    fs::rename(scratch_ / "Moved", scratch_ / "Root");
    EXPECT_TRUE(held->StandsAt("T:\\Root"));
  }
  SetLastError(0);
  // A missing folder above the name gives ERROR_PATH_NOT_FOUND.
  EXPECT_FALSE(held->StandsAt("T:\\Gone\\Root"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

// A disk unmounted under the lock leaves its mount point, a folder of the disk beneath.
TEST_F(FolderLockTest, TheMountPointOfADiskUnmountedUnderTheLockIsAnotherFolder) {
  zqtest::SmallVolume volume;
  if (!volume.mounted()) GTEST_SKIP() << "mounting a small volume needs mount rights";
  const std::unique_ptr<FolderLock> held = FolderLock::Take(volume.folder().c_str());
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->StandsAt(volume.folder().c_str()));
  ASSERT_EQ(umount2(volume.folder().c_str(), MNT_DETACH), 0);  // the lock keeps the disk busy
  SetLastError(0);
  EXPECT_FALSE(held->StandsAt(volume.folder().c_str()));
  // After the disk is detached, the path reaches the mount point's own folder beneath it, so it is
  // reported like any other folder standing in its place.
  EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
}
