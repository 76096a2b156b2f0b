// The disk changed under a running pass at a moment the test picks (through the held root's
// change seam, the moment the pass is about to write a given name): the root exchanged for a
// link to another folder of the same layout as a cover's conversion is written and once the
// catalog holds entries, a media folder exchanged for a link to a folder outside, another disk
// mounted at the catalog. Every write lands in the folder the pass locked or fails with its
// reason: not a byte of the other folder, the outside folder or the other disk changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DialogAnswers.h"
#include "PassFixture.h"
#include "app/LockedRoot.h"
#include "zqplatform/errortext.h"
#include "zqplatform/heldroot.h"
#include "zqtest/SmallVolume.h"

namespace {

using orvid::test::DialogWatcher;
using orvid::test::ErrorSeen;
using orvid::test::Reply;
using zqtest::media_tree_detail::Put;
using Strings = std::vector<std::string>;

// Swaps what two names on one disk stand for, in one step.
void Exchange(const fs::path& a, const fs::path& b) {
  ASSERT_EQ(renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE), 0) << std::strerror(errno);
}

size_t EntriesIn(const fs::path& folder) {
  return fs::exists(folder) ? static_cast<size_t>(std::distance(fs::directory_iterator(folder), {})) : 0;
}

// Runs change once, the first time the pass is about to change a path below its root that
// moment says is the one, for the seam's life.
class AtTheMoment {
 public:
  AtTheMoment(std::function<bool(std::string_view path)> moment, std::function<void()> change) {
    zq::fs::SetChangeSeam([this, moment = std::move(moment), change = std::move(change)](std::string_view path) {
      if (!done_ && moment(path)) {
        done_ = true;
        change();
      }
    });
  }
  ~AtTheMoment() { zq::fs::SetChangeSeam({}); }
  AtTheMoment(const AtTheMoment&) = delete;
  AtTheMoment& operator=(const AtTheMoment&) = delete;
  bool done() const { return done_; }

 private:
  bool done_ = false;
};

class DiskChanged : public PassFixture {
 protected:
  void SetUp() override {
    PassFixture::SetUp();
    // Films with AAI covers but Ran, whose cover converts, an album, an old catalog.
    for (const char* film : {"Alien", "Brazil", "Casablanca", "Dune", "Metropolis", "Ran"}) {
      Put(Disk() / "Films" / film / (std::string(film) + ".mkv"), 10);
      fs::copy_file(film == std::string("Ran") ? Pictures().cover : Pictures().aai,
                    Disk() / "Films" / film / (film == std::string("Ran") ? "folder.jpg" : "folder.aai"));
    }
    Put(Disk() / "Music/Gold/01.mp3", 10);
    fs::copy_file(Pictures().aai, Disk() / "Music/Gold/folder.aai");
    Put(Disk() / "_CatVideo/(All)/stale.txt", 5);
    Put(Outside() / "notes.txt", 7);
    disk_.emplace("T=" + Disk().string());
    Scan();
  }
  void TearDown() override {
    disk_.reset();
    PassFixture::TearDown();
  }

  fs::path Disk() const { return scratch_ / "disk"; }
  fs::path Outside() const { return scratch_ / "outside"; }

  std::optional<zqtest::DriveMap> disk_;
};

TEST_F(DiskChanged, TheRootExchangedForALinkToAnotherFolderGetsNothingIntoThatFolder) {
  size_t entries = 0;  // made in the catalog's "(All)" before the moment
  struct Moment {
    const char* what;
    std::function<bool(std::string_view path)> reached;
    // What the pass did at the moment, found in the folder it locked (held), and nothing after.
    std::function<void(const fs::path& held)> done;
  };
  const Moment moments[] = {
      {"as a cover's conversion is written", [](std::string_view path) { return path == "T:\\Films\\Ran\\folder.aai"; },
       [](const fs::path& held) {
         EXPECT_EQ(SizeByImageMagick(held / "Films/Ran/folder.aai"), "400 600");
         EXPECT_FALSE(fs::exists(held / "Films/Ran/dune_folder.txt"));
       }},
      {"once the catalog has two entries",
       [&](std::string_view path) {
         return path.starts_with("T:\\_CatVideo\\(All)\\") && !path.ends_with(".txt") && ++entries == 3;
       },
       [](const fs::path& held) {
         EXPECT_EQ(EntriesIn(held / "_CatVideo/(All)"), 3u);  // the third made whole there
         EXPECT_FALSE(fs::exists(held / "_CatAudio"));
       }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    // Another folder of the same layout beside the root, and a link to it.
    const fs::path other = scratch_ / "other", link = scratch_ / "link";
    fs::remove_all(other);
    fs::remove(link);
    fs::copy(Disk(), other, fs::copy_options::recursive);
    fs::create_directory_symlink(other, link);
    const auto otherBefore = Contents(other), outside = Contents(Outside());
    DialogWatcher answers;
    {
      const AtTheMoment moment(m.reached, [&] { Exchange(Disk(), link); });  // the root's path leads there now
      Pass();
      EXPECT_TRUE(moment.done());
    }
    EXPECT_EQ(Contents(other), otherBefore);
    EXPECT_EQ(Contents(Outside()), outside);
    EXPECT_EQ(answers.Errors(), Strings{std::string(kRootGone)});
    EXPECT_EQ(STATUSNOW().PROCSTAT, kRootGone);
    m.done(link);  // where the folder the pass locked stands now
    Exchange(Disk(), link);  // the root back at its path
    Scan();
  }
}

TEST_F(DiskChanged, AMediaFolderExchangedForALinkToAFolderOutsideIsThatFoldersFailedWrite) {
  Put(Outside() / "Ran/dune_folder.txt", 12);
  fs::copy_file(Pictures().aai, Outside() / "Ran/folder.aai");
  const fs::path spare = scratch_ / "spare";
  fs::create_directory_symlink(Outside() / "Ran", spare);
  const auto outside = Contents(Outside()), ran = Contents(Disk() / "Films/Ran");
  DialogWatcher answers([](const ErrorSeen&) { return Reply::Ignore; });
  {
    // The film's folder becomes a link to the outside one as its cover's conversion is written.
    const AtTheMoment moment([](std::string_view path) { return path == "T:\\Films\\Ran\\folder.aai"; },
                             [&] { Exchange(Disk() / "Films/Ran", spare); });
    Pass();
    EXPECT_TRUE(moment.done());
  }
  EXPECT_EQ(Contents(Outside()), outside);
  EXPECT_EQ(Contents(spare), ran);
  const std::string link = " - " + zq::ErrorReason(ERROR_STOPPED_ON_SYMLINK);
  const std::vector<ErrorSeen> seen = answers.Seen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].message, "Error Converting (Cover) to AAI Format.");
  EXPECT_EQ(seen[0].details,
            "T:\\Films\\Ran\\folder.aai - cannot be written: " + zq::ErrorReason(ERROR_STOPPED_ON_SYMLINK));
  EXPECT_EQ(seen[1].message, "Error Deleting dune_folder.txt");
  EXPECT_EQ(seen[1].details, "T:\\Films\\Ran\\dune_folder.txt" + link);
  EXPECT_EQ(seen[2].message, "Error Writing dune_folder.txt");
  EXPECT_EQ(seen[2].details, "T:\\Films\\Ran\\dune_folder.txt" + link);
  // The other films went on as ever.
  EXPECT_TRUE(fs::exists(Disk() / "Films/Alien/dune_folder.txt"));
  EXPECT_TRUE(fs::exists(Disk() / "_CatVideo/(All)/Alien/dune_folder.txt"));
  EXPECT_EQ(STATUSNOW().PROCSTAT, "Ready.");
}

TEST_F(DiskChanged, AnotherDiskMountedAtOrBelowTheCatalogKeepsItsFilesAndTheErrorNamesItsMountPoint) {
  for (const char* mountPoint : {"_CatVideo", "_CatVideo/(All)/Photos"}) {
    SCOPED_TRACE(mountPoint);
    fs::create_directories(Disk() / mountPoint);
    const zqtest::SmallVolume volume("1m", Disk() / mountPoint);
    if (!volume.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs mount rights)";
    Put(Disk() / mountPoint / "notes.txt", 20);
    fs::copy_file(Pictures().cover, Disk() / mountPoint / "photo.jpg");
    Put(Disk() / mountPoint / "A/Alien/dune_folder.txt", 12);
    const auto onTheVolume = Contents(Disk() / mountPoint);
    fs::remove_all(Disk() / "_CatAudio");
    DialogWatcher answers;
    Pass();
    constexpr std::string_view kNotDeleted = "Error Deleting Catalog - Delete it Manually Please.";
    EXPECT_EQ(answers.Errors(), Strings{std::string(kNotDeleted)});
    ASSERT_FALSE(answers.Seen().empty());
    std::string shown = "T:\\" + std::string(mountPoint) + "\\";
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_EQ(answers.Seen()[0].details, shown + " - " + zq::ErrorReason(ERROR_MOUNT_POINT_NOT_RESOLVED));
    EXPECT_EQ(Contents(Disk() / mountPoint), onTheVolume);
    // The audio catalog is rebuilt all the same; the status line keeps the first error.
    EXPECT_TRUE(fs::exists(Disk() / "_CatAudio/(All)/Gold/dune_folder.txt"));
    EXPECT_EQ(STATUSNOW().PROCSTAT, kNotDeleted);
  }
}

}  // namespace
