// A held root: each call acts on the name below the folder locked, and a reader reaches it by
// the name the root gives, whatever stands at the folder's path now; no link below it is
// followed on the way and nothing outside it changes; the tree deletion never enters another
// disk, and tells each name it could not remove.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Beneath.h"
#include "OwnedDescriptor.h"
#include "zqplatform/files.h"
#include "zqplatform/folderlock.h"
#include "zqplatform/heldroot.h"
#include "zqtest/FileBytes.h"
#include "zqtest/LeftByAWriter.h"
#include "zqtest/OrdinaryUser.h"
#include "zqtest/ScratchFolder.h"
#include "zqtest/SmallVolume.h"
#include "zqtest/TempDrive.h"
#include "zqtest/TreeContents.h"

namespace {

namespace fs = std::filesystem;
using zq::fs::FolderLock;
using zq::fs::HeldRoot;
using zq::fs::Undeleted;

void Put(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Root (the folder held, reached as T:\Root), another folder and a folder outside, each with
// files of their own, and the source of the copies.
class HeldRootTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // The folders made anew, and Root held.
  void Fresh() {
    held_.reset();
    lock_.reset();
    for (const char* name : {"Root", "Other", "Outside", "Moved", "Link"}) fs::remove_all(drive_.Posix(name));
    for (const fs::path& folder : {Root(), Other(), Outside()}) {
      Put(folder / "Films/old.txt", "old " + folder.filename().string());
      zqtest::PutAsLeftByAWriter(folder / "Films/.~0123456789abcdef.tmp", "left");
      Put(folder / "_Cat/A/Entry/dune_folder.txt", "entry");
    }
    Put(drive_.Posix("source.aai"), "cover bytes");
    lock_ = FolderLock::Take("T:\\Root");
    ASSERT_NE(lock_, nullptr);
    held_.emplace(*lock_, "T:\\Root\\");
  }
  fs::path At(const char* name) const { return drive_.Posix(name); }
  fs::path Root() const { return At("Root"); }
  fs::path Other() const { return At("Other"); }
  fs::path Outside() const { return At("Outside"); }

  zqtest::TempDrive drive_{'T'};
  std::unique_ptr<FolderLock> lock_;
  std::optional<HeldRoot> held_;
};

struct Call {
  const char* what;
  std::function<bool(const HeldRoot&)> call;
  std::function<bool(const fs::path& held)> done;  // looked at in the folder held
};

std::vector<Call> EveryCall() {
  return {
      {"reading name",
       [](const HeldRoot& r) {
         const std::optional<std::string> name = r.ReadingName("T:\\Root\\Films\\old.txt");
         return name && zqtest::FileBytes(*name) == "old Root";
       },
       [](const fs::path&) { return true; }},
      {"write", [](const HeldRoot& r) { return r.Write("T:\\Root\\Films\\dune_folder.txt", "new"); },
       [](const fs::path& h) { return zqtest::FileBytes(h / "Films/dune_folder.txt") == "new"; }},
      {"copy", [](const HeldRoot& r) { return r.Copy("T:\\source.aai", "T:\\Root\\Films\\folder.aai"); },
       [](const fs::path& h) { return zqtest::FileBytes(h / "Films/folder.aai") == "cover bytes"; }},
      {"new folder", [](const HeldRoot& r) { return r.MakeFolder("T:\\Root\\Films\\New"); },
       [](const fs::path& h) { return fs::is_directory(h / "Films/New"); }},
      {"deletion", [](const HeldRoot& r) { return r.Delete("T:\\Root\\Films\\old.txt"); },
       [](const fs::path& h) { return !fs::exists(h / "Films/old.txt"); }},
      {"left temporaries", [](const HeldRoot& r) { return r.RemoveLeftTemporaries("T:\\Root\\Films\\"); },
       [](const fs::path& h) { return !fs::exists(h / "Films/.~0123456789abcdef.tmp"); }},
      {"tree",
       [](const HeldRoot& r) { return r.DeleteTree("T:\\Root\\_Cat\\", [](const Undeleted&) { return true; }); },
       [](const fs::path& h) { return !fs::exists(h / "_Cat"); }},
  };
}

TEST_F(HeldRootTest, EachCallActsInTheFolderHeldWhateverStandsAtItsPathNow) {
  struct Change {
    const char* what;
    // Changes what stands at the root's path (base/Root); where the folder held is then.
    std::function<fs::path(const fs::path& base)> make;
  };
  const Change changes[] = {
      {"none", [](const fs::path& base) { return base / "Root"; }},
      {"moved away, another folder at its path",
       [](const fs::path& base) {
         fs::rename(base / "Root", base / "Moved");
         fs::create_directory(base / "Root");
         return base / "Moved";
       }},
      {"exchanged for a link to another folder",
       [](const fs::path& base) {
         fs::create_directory_symlink(base / "Other", base / "Link");
         EXPECT_EQ(renameat2(AT_FDCWD, (base / "Root").c_str(), AT_FDCWD, (base / "Link").c_str(), RENAME_EXCHANGE), 0);
         return base / "Link";
       }},
  };
  for (const Change& change : changes) {
    for (const Call& c : EveryCall()) {
      SCOPED_TRACE(std::string(change.what) + " / " + c.what);
      Fresh();
      const auto other = zqtest::Tree(Other()), outside = zqtest::Tree(Outside());
      const fs::path held = change.make(drive_.folder());
      const auto atThePath = zqtest::Tree(Root());
      EXPECT_TRUE(c.call(*held_)) << GetLastError();
      EXPECT_TRUE(c.done(held));
      EXPECT_EQ(zqtest::Tree(Other()), other);
      EXPECT_EQ(zqtest::Tree(Outside()), outside);
      if (held != Root()) {
        EXPECT_EQ(zqtest::Tree(Root()), atThePath);
      }
    }
  }
}

TEST_F(HeldRootTest, ADiskMountedOverTheRootsPathIsNeverWritten) {
  const zqtest::SmallVolume over("1m", Root());
  if (!over.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs mount rights)";
  Put(Root() / "Films/old.txt", "the other disk's");
  const auto covering = zqtest::Tree(Root());
  for (const Call& c : EveryCall()) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(c.call(*held_)) << GetLastError();
    EXPECT_EQ(zqtest::Tree(Root()), covering);
  }
}

TEST_F(HeldRootTest, NoLinkBelowTheRootIsFollowedOnTheWayAndALinkAtTheNameIsTheEntry) {
  Put(Outside() / "Alien/dune_folder.txt", "outside's");
  fs::create_directory_symlink(Outside() / "Alien", Root() / "Films/Alien");
  fs::create_directory_symlink(Outside(), Root() / "Up");
  fs::create_symlink(Outside() / "Films/old.txt", Root() / "Films/link.txt");
  fs::create_directory_symlink(Outside() / "Films", Root() / "Films/FolderLink");
  const auto outside = zqtest::Tree(Outside());
  struct Case {
    const char* what;
    std::function<bool(const HeldRoot&)> call;
    DWORD error;  // 0: done
  };
  const auto ignore = [](const Undeleted&) { return true; };
  const Case cases[] = {
      {"write through", [](const HeldRoot& r) { return r.Write("T:\\Root\\Films\\Alien\\dune_folder.txt", "new"); },
       ERROR_STOPPED_ON_SYMLINK},
      {"copy through", [](const HeldRoot& r) { return r.Copy("T:\\source.aai", "T:\\Root\\Films\\Alien\\f.aai"); },
       ERROR_STOPPED_ON_SYMLINK},
      {"folder through", [](const HeldRoot& r) { return r.MakeFolder("T:\\Root\\Up\\New"); }, ERROR_STOPPED_ON_SYMLINK},
      {"delete through", [](const HeldRoot& r) { return r.Delete("T:\\Root\\up\\Films\\old.txt"); },
       ERROR_STOPPED_ON_SYMLINK},
      {"clean through", [](const HeldRoot& r) { return r.RemoveLeftTemporaries("T:\\Root\\Up\\Films"); },
       ERROR_STOPPED_ON_SYMLINK},
      {"tree through", [&](const HeldRoot& r) { return r.DeleteTree("T:\\Root\\Up\\_Cat", ignore); },
       ERROR_STOPPED_ON_SYMLINK},
      {"clean a link", [](const HeldRoot& r) { return r.RemoveLeftTemporaries("T:\\Root\\Up"); },
       ERROR_STOPPED_ON_SYMLINK},
      {"write over a link", [](const HeldRoot& r) { return r.Write("T:\\Root\\Films\\link.txt", "new"); }, 0},
      {"tree of a link", [&](const HeldRoot& r) { return r.DeleteTree("T:\\Root\\Films\\FolderLink\\", ignore); }, 0},
      {"delete a link", [](const HeldRoot& r) { return r.Delete("T:\\Root\\Films\\link.txt"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_EQ(c.call(*held_), c.error == 0);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(zqtest::Tree(Outside()), outside);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(Root() / "Films/link.txt")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(Root() / "Films/FolderLink")));
}

TEST_F(HeldRootTest, APathNotBelowTheRootIsRefused) {
  for (const char* path : {"T:\\Other\\Films\\x.txt", "T:\\RootX\\x.txt", "T:\\Root\\..\\Other\\x.txt",
                           "T:\\Root\\Films\\..\\..\\Other\\x.txt", "x.txt"}) {
    SCOPED_TRACE(path);
    SetLastError(0);
    EXPECT_FALSE(held_->Write(path, "new"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_FALSE(held_->ReadingName(path));
  }
  EXPECT_FALSE(fs::exists(Other() / "Films/x.txt"));
}

TEST_F(HeldRootTest, TheTreeDeletionNeverEntersAnotherDiskAndTellsWhatItCouldNotRemove) {
  Put(Root() / "_Cat/B/kept.txt", "kept");
  fs::permissions(Root() / "_Cat/B/kept.txt", fs::perms::owner_read);
  std::vector<Undeleted> told;
  const auto tell = [&](const Undeleted& u) {
    told.push_back(u);
    return true;
  };
  EXPECT_FALSE(held_->DeleteTree("T:\\Root\\_Cat\\", tell));
  ASSERT_EQ(told.size(), 2u);  // the file, then its folder, which ends the deletion
  EXPECT_EQ(told[0].path, "T:\\Root\\_Cat\\B\\kept.txt");
  EXPECT_EQ(told[0].error, ERROR_ACCESS_DENIED);
  EXPECT_FALSE(told[0].folder);
  EXPECT_EQ(told[1].path, "T:\\Root\\_Cat\\B\\");
  EXPECT_EQ(told[1].error, ERROR_DIR_NOT_EMPTY);
  EXPECT_TRUE(told[1].folder);
  EXPECT_FALSE(fs::exists(Root() / "_Cat/A"));
  fs::permissions(Root() / "_Cat/B/kept.txt", fs::perms::owner_all);

  // Another disk at the folder and below it.
  for (const char* mountPoint : {"_Cat/C/Volume", "_Cat"}) {
    SCOPED_TRACE(mountPoint);
    fs::create_directories(Root() / mountPoint);
    const zqtest::SmallVolume volume("1m", Root() / mountPoint);
    if (!volume.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs mount rights)";
    Put(Root() / mountPoint / "notes.txt", "the user's notes");
    Put(Root() / mountPoint / "Photos/photo.jpg", "a photo");
    const auto onTheVolume = zqtest::Contents(Root() / mountPoint);
    told.clear();
    EXPECT_FALSE(held_->DeleteTree("T:\\Root\\_Cat", tell));
    ASSERT_EQ(told.size(), 1u);
    std::string shown = std::string("T:\\Root\\") + mountPoint + "\\";
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_EQ(told[0].path, shown);
    EXPECT_EQ(told[0].error, ERROR_MOUNT_POINT_NOT_RESOLVED);
    EXPECT_EQ(zqtest::Contents(Root() / mountPoint), onTheVolume);
  }
}

TEST_F(HeldRootTest, AFolderOfTheTreeThatCannotBeListedIsTold) {
  fs::permissions(drive_.folder(), fs::perms::all);
  for (const fs::path& f : {Root(), Root() / "_Cat", Root() / "_Cat/A"}) fs::permissions(f, fs::perms::all);
  fs::permissions(Root() / "_Cat/A", fs::perms::owner_all | fs::perms::others_exec | fs::perms::others_write);
  std::vector<Undeleted> told;
  {
    const zqtest::OrdinaryUser user(Root() / "_Cat/A");
    if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
    EXPECT_FALSE(held_->DeleteTree("T:\\Root\\_Cat\\", [&](const Undeleted& u) {
      told.push_back(u);
      return true;
    }));
  }
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].path, "T:\\Root\\_Cat\\A\\");
  EXPECT_EQ(told[0].error, ERROR_ACCESS_DENIED);
  EXPECT_EQ(zqtest::FileBytes(Root() / "_Cat/A/Entry/dune_folder.txt"), "entry");
}

// Both ways of opening below a folder: in one call, and name by name where the system has none.
TEST(Beneath, BothWaysOpenOnlyWhatIsBelowWithoutLinksOrAnotherDisk) {
  zqtest::ScratchFolder scratch("beneath");
  Put(scratch / "Root/Films/Alien/a.mkv", "film");
  Put(scratch / "Outside/x.txt", "x");
  fs::create_directory_symlink(scratch / "Outside", scratch / "Root/Films/Link");
  fs::create_directories(scratch / "Root/Films/Volume");
  const zqtest::SmallVolume volume("1m", scratch / "Root/Films/Volume");
  const zq::fs::OwnedDescriptor root(open((scratch / "Root").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct Case {
    const char* relative;
    zq::fs::Mounts mounts;
    int error;  // 0: opened
  };
  using zq::fs::Mounts;
  const Case cases[] = {
      {"Films/Alien", Mounts::Stop, 0},       {"Films/Alien/a.mkv", Mounts::Stop, 0},
      {"", Mounts::Stop, 0},                  {"Films/Link", Mounts::Cross, ELOOP},
      {"Films/Link/x.txt", Mounts::Cross, ELOOP}, {"../Outside", Mounts::Cross, EXDEV},
      {"Films/Gone", Mounts::Cross, ENOENT},  {"Films/Alien/a.mkv/x", Mounts::Cross, ENOTDIR},
      {"Films/Volume", Mounts::Cross, 0},     {"Films/Volume", Mounts::Stop, volume.mounted() ? EXDEV : 0},
  };
  for (const auto& [way, open] :
       {std::pair{"one call", &zq::fs::OpenBeneath}, std::pair{"walk", &zq::fs::WalkBeneath}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way) + ": " + c.relative);
      errno = 0;
      const zq::fs::OwnedDescriptor opened(open(root.get(), c.relative, O_PATH, c.mounts));
      EXPECT_EQ(static_cast<bool>(opened), c.error == 0);
      EXPECT_EQ(opened ? 0 : errno, c.error);
    }
  }
}

}  // namespace
