// The root taken away while the pass runs (as a disk unmounted mid-pass leaves its empty
// mount point): moved elsewhere while the pass waits at one of its error dialogs, and an empty
// folder put at its path. The pass writes nothing more, anywhere, builds no catalog and ends
// on its error; a root that cannot be read is refused before anything is written.
#include <gtest/gtest.h>

#include <functional>

#include "DialogAnswers.h"
#include "PassFixture.h"
#include "zqplatform/errortext.h"
#include "zqtest/FileBytes.h"
#include "zqtest/OrdinaryUser.h"

namespace {

using orvid::test::DialogWatcher;
using orvid::test::ErrorSeen;
using orvid::test::Reply;
using zqtest::media_tree_detail::Put;
using Strings = std::vector<std::string>;

constexpr std::string_view kGone = "Root Folder was Removed or Replaced.";

class RootGone : public PassFixture {
 protected:
  fs::path Disk() const { return scratch_ / "disk"; }

  // Films with covers (Alien's no picture at all), an album, an old catalog, and beside the
  // root a tree of its own.
  void BuildDisk() {
    for (const char* film : {"Alien", "Ran"}) {
      Put(Disk() / "Films" / film / (std::string(film) + ".mkv"), 10);
      fs::copy_file(Pictures().cover, Disk() / "Films" / film / "folder.jpg");
    }
    Put(Disk() / "Music/Gold/01.mp3", 10);
    fs::copy_file(Pictures().cover, Disk() / "Music/Gold/folder.jpg");
    fs::copy_file(Pictures().cover, Disk() / "Music/folder.jpg");
    Put(Disk() / "_CatVideo/(All)/stale.txt", 5);
    Put(scratch_ / "outside/notes.txt", 7);
  }
};

TEST_F(RootGone, ARootMovedAwayMidPassEndsThePassWithNothingMoreWrittenAndNoCatalog) {
  struct Case {
    const char* where;
    std::string error;                     // the dialog the pass waits at when the root goes
    std::function<void(const fs::path&)> prepare;
  };
  const Case cases[] = {
      {"a conversion", "Error Converting (Cover) to AAI Format.",
       [](const fs::path& disk) { Put(disk / "Films/Alien/folder.jpg", 30); }},
      {"a default cover", "Error Copying Cover Image.",
       [](const fs::path& disk) {
         Put(disk / "Films/Bare/Bare.mkv", 10);
         fs::create_directories(disk / "Films/Bare/folder.aai");
       }},
      {"the last folder file, before the catalogs", "Error Writing dune_folder.txt",
       [](const fs::path& disk) {
         OPTIONS.DELSCRIPT = 0;
         Put(disk / "dune_folder.txt", 5);
         fs::permissions(disk / "dune_folder.txt", fs::perms::owner_read);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    fs::remove_all(scratch_ / "outside");
    fs::remove_all(Disk());
    fs::remove_all(scratch_ / "moved");
    LoadSettings();
    BuildDisk();
    c.prepare(Disk());
    const zqtest::DriveMap disk("T=" + Disk().string());
    Scan();
    const auto outside = Contents(scratch_ / "outside");
    std::map<std::string, std::string> atTheMove;
    DialogWatcher answers([&](const ErrorSeen& e) {
      if (e.message != c.error) return Reply::First;
      atTheMove = Contents(Disk());
      fs::rename(Disk(), scratch_ / "moved");
      fs::create_directory(Disk());
      return Reply::IgnoreAll;
    });
    const auto events = Pass();
    EXPECT_EQ(answers.Errors(), (Strings{c.error, std::string(kGone)}));
    ASSERT_EQ(answers.Seen().size(), 2u);
    EXPECT_EQ(answers.Seen()[1].details, "T:\\ - " + zq::ErrorReason(ERROR_FILE_INVALID));
    EXPECT_EQ(STATUSNOW().PROCSTAT, kGone);
    EXPECT_TRUE(fs::is_empty(Disk()));
    EXPECT_EQ(Contents(scratch_ / "moved"), atTheMove);
    EXPECT_EQ(zqtest::FileBytes(scratch_ / "moved/_CatVideo/(All)/stale.txt"), "xxxxx");
    EXPECT_EQ(Contents(scratch_ / "outside"), outside);
    EXPECT_NE(std::find(events.begin(), events.end(), static_cast<uint32_t>(kPassEnded)), events.end());
  }
}

TEST_F(RootGone, ARootTheUserCannotReadIsRefusedAsSuchAfterItsScan) {
  BuildDisk();
  // Without any rights, and one that may be listed but not entered.
  for (const char* root : {"Locked", "Peek"}) Put(Disk() / "Roots" / root / "Films/Alien/Alien.mkv", 10);
  for (const fs::path& folder : {scratch_.path(), Disk(), Disk() / "Roots", home_.path()})
    fs::permissions(folder, fs::perms::all);
  fs::permissions(Disk() / "Roots/Locked", fs::perms::none);
  fs::permissions(Disk() / "Roots/Peek", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const zqtest::DriveMap disk("T=" + Disk().string());
  const auto tree = Contents(Disk());
  {
    const zqtest::OrdinaryUser user(Disk() / "Roots/Locked");
    if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
    for (const char* root : {"T:\\Roots\\Locked\\", "T:\\Roots\\Peek\\"}) {
      SCOPED_TRACE(root);
      ROOTDIR.Set(root);
      Scan();
      ASSERT_EQ(STATUSNOW().PROCSTAT, "Ready - 1 entry left out, 1 unreadable, see ScanLeftOut.txt");
      DialogWatcher answers;
      Pass();
      EXPECT_EQ(answers.Errors(), Strings{"Root Folder cannot be read."});
      ASSERT_EQ(answers.Seen().size(), 1u);
      EXPECT_EQ(answers.Seen()[0].details, std::string(root) + " - " + zq::ErrorReason(ERROR_ACCESS_DENIED));
      EXPECT_EQ(STATUSNOW().PROCSTAT, "Root Folder cannot be read.");
    }
  }
  EXPECT_EQ(Contents(Disk()), tree);
  // One gone since its scan.
  ROOTDIR.Set("T:\\Films\\Ran\\");
  Scan();
  fs::rename(Disk() / "Films/Ran", scratch_ / "Ran");
  DialogWatcher answers;
  Pass();
  EXPECT_EQ(answers.Errors(), Strings{"Root Folder not found."});
  ASSERT_EQ(answers.Seen().size(), 1u);
  EXPECT_EQ(answers.Seen()[0].details, "T:\\Films\\Ran\\ - " + zq::ErrorReason(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(STATUSNOW().PROCSTAT, "Root Folder not found.");
}

}  // namespace
