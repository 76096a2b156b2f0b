// The pass and its catalogs on a disk they cannot write to: every error dialog keeps its
// message and names the file on that disk that could not be written, with the system's reason
// ("the disk is full", "access denied"), never the program's own picture that was to be copied
// there; and the disk keeps its files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "DialogAnswers.h"
#include "PassFixture.h"
#include "zqplatform/errortext.h"
#include "zqtest/NotAFile.h"
#include "zqtest/OrdinaryUser.h"
#include "zqtest/SmallVolume.h"

namespace {

using orvid::test::DialogWatcher;
using orvid::test::ErrorSeen;
using orvid::test::Reply;
using zqtest::media_tree_detail::Put;

// The error dialogs as message and details.
std::vector<std::pair<std::string, std::string>> Shown(const std::vector<ErrorSeen>& seen) {
  std::vector<std::pair<std::string, std::string>> shown;
  for (const ErrorSeen& e : seen) shown.emplace_back(e.message, e.details);
  return shown;
}

// Fills the file system that holds folder up to its last byte.
void Fill(const fs::path& folder) {
  // Fill uses ASSERT_NE inside a void helper, so a failed open returns from Fill alone, and the
  // calling test goes on to scan and pass over a disk that is not full.
  std::FILE* file = std::fopen((folder / "filler").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  // Unbuffered, each fwrite goes straight to the file system, so the first short write shows at
  // once instead of sitting in a stdio buffer until fclose.
  std::setvbuf(file, nullptr, _IONBF, 0);
  const std::string block(4096, 'x');
  // Writes 4096-byte blocks until one does not fit whole; what is left is then less than a block
  // and the next loop fills it byte by byte.
  while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) {
  }
  while (std::fwrite("x", 1, 1, file) == 1) {
  }
  // The last failing write must have failed because the disk is full; any other errno means the
  // volume was not filled and the expected "disk full" reasons would not follow.
  EXPECT_EQ(errno, ENOSPC);
  std::fclose(file);
}

class FailedWrites : public PassFixture {
 protected:
  // Two films with a cover each and one without, the video steps and catalog on.
  void BuildFilms(const fs::path& root) {
    // Alien and Ran each get a folder.jpg copied from the test cover; Bare gets a film but no
    // picture, so it takes a different path through the cover steps.
    for (const char* film : {"Alien", "Ran"}) {
      Put(root / "Films" / film / (std::string(film) + ".mkv"), 10);
      fs::copy_file(Pictures().cover, root / "Films" / film / "folder.jpg");
    }
    Put(root / "Films/Bare/Bare.mkv", 10);
    // With these three options at 0, their steps stay out of the pass, so the expected error lists
    // below hold only the dialogs of the steps left on.
    OPTIONS.DELSCRIPT = 0;
    OPTIONS.PROCESSA = 0;
    OPTIONS.DOBGCONV = 0;
  }
};

TEST_F(FailedWrites, AFifoOrSocketInAPicturesPlaceIsNamedAsNotARegularFileAndLeftStanding) {
  BuildFilms(Root());
  // A FIFO and a socket stand where folder.aai would be written; Alien has a cover to convert into
  // it, Bare has none.
  zqtest::PlaceAt(zqtest::NotAFile::Fifo, Root() / "Films/Alien/folder.aai");
  zqtest::PlaceAt(zqtest::NotAFile::Socket, Root() / "Films/Bare/folder.aai");
  Scan();
  std::vector<ErrorSeen> seen;
  // The pass runs under a two-minute limit, so a pass that blocks on the FIFO fails the test
  // instead of hanging it.
  ASSERT_TRUE(zqtest::EndsWithin(std::chrono::seconds(120), [&] {
    DialogWatcher answers([](const ErrorSeen&) { return Reply::Ignore; });
    Pass();
    seen = answers.Seen();
  }, Root() / "Films/Alien/folder.aai"));
  // Only Alien tries to write folder.aai, so only Alien gets the conversion error with the
  // system's "cannot access" reason; both folders then report no AAI cover, since neither special
  // file counts as one.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Error Converting (Cover) to AAI Format.",
       "T:\\Films\\Alien\\folder.aai - cannot be written: " + zq::ErrorReason(ERROR_CANT_ACCESS_FILE)},
      {"Error NO AAI Format Cover Found.", "T:\\Films\\Alien\\folder.aai"},
      {"Error NO AAI Format Cover Found.", "T:\\Films\\Bare\\folder.aai"},
  };
  EXPECT_EQ(Shown(seen), expected);
  // symlink_status looks at the node itself, so these checks prove the FIFO and socket are still
  // in place and were neither replaced nor followed.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Root() / "Films/Alien/folder.aai")));
  EXPECT_TRUE(fs::is_socket(fs::symlink_status(Root() / "Films/Bare/folder.aai")));
}

TEST_F(FailedWrites, OnAFullDiskEachErrorNamesTheFileOnTheDiskAndTheDiskFull) {
  zqtest::SmallVolume volume("1m");
  // Without the rights to mount, the test is skipped rather than run on a disk with free space.
  if (!volume.mounted()) GTEST_SKIP() << "mounting a small volume needs mount rights";
  const zqtest::DriveMap onVolume("T=" + volume.folder());
  BuildFilms(volume.folder());
  // The disk is filled after the films are placed, so their files are there but no further byte
  // fits.
  Fill(volume.folder());
  Scan();
  const auto before = Contents(volume.folder());
  DialogWatcher answers([](const ErrorSeen&) { return Reply::Ignore; });
  Pass();
  // Expected order: default cover copies for Bare, Films and the root, then each film's conversion
  // and missing-cover pair, then the folder file, then the catalog picture; every detail names the
  // T: file that failed, not a source picture.
  const std::string full = zq::ErrorReason(ERROR_DISK_FULL);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Error Copying Cover Image.", "T:\\Films\\Bare\\folder.aai - " + full},
      {"Error Copying Cover Image.", "T:\\Films\\folder.aai - " + full},
      {"Error Copying Cover Image.", "T:\\folder.aai - " + full},
      {"Error Converting (Cover) to AAI Format.", "T:\\Films\\Alien\\folder.aai - cannot be written: " + full},
      {"Error NO AAI Format Cover Found.", "T:\\Films\\Alien\\folder.aai"},
      {"Error Converting (Cover) to AAI Format.", "T:\\Films\\Ran\\folder.aai - cannot be written: " + full},
      {"Error NO AAI Format Cover Found.", "T:\\Films\\Ran\\folder.aai"},
      {"Error Writing dune_folder.txt", "T:\\Films\\dune_folder.txt - " + full},
      {"Error Copying .Main.aai", "T:\\_CatVideo\\.Main.aai - " + full},
  };
  EXPECT_EQ(Shown(answers.Seen()), expected);
  // The status line keeps the last dialog's message, not "Ready.".
  EXPECT_EQ(STATUSNOW().PROCSTAT, "Error Copying .Main.aai");
  auto after = Contents(volume.folder());
  // The pass creates _CatVideo but cannot fill it; once that empty folder is dropped from the
  // listing, every other file must match the snapshot taken before the pass, so no partial file
  // was left.
  EXPECT_TRUE(fs::is_empty(fs::path(volume.folder()) / "_CatVideo"));
  after.erase("_CatVideo");
  EXPECT_EQ(after, before);
}

TEST_F(FailedWrites, InAFolderWithoutTheRightToWriteEachErrorNamesTheFileAndAccessDenied) {
  BuildFilms(Root());
  OPTIONS.RMC = 0;
  OPTIONS.DOINDEXV = 0;
  // Every folder open to an ordinary user but the one film's.
  for (const fs::path& folder : {Root(), home_.path(), Root() / "Films", Root() / "Films/Ran", Root() / "Films/Bare"})
    fs::permissions(folder, fs::perms::all);
  const fs::path alien = Root() / "Films/Alien";
  fs::permissions(alien, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // The probe file has no permissions at all and is handed to OrdinaryUser; a non-empty Refused()
  // makes the test skip.
  std::ofstream(Root() / "probe") << "";
  fs::permissions(Root() / "probe", fs::perms::none);
  Scan();
  const auto before = Contents(alien);
  {
    // The ordinary user holds only inside this block; the checks after it run with the test's own
    // rights again.
    const zqtest::OrdinaryUser user(Root() / "probe");
    if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
    DialogWatcher answers([](const ErrorSeen&) { return Reply::Ignore; });
    Pass();
    const std::string denied = zq::ErrorReason(ERROR_ACCESS_DENIED);
    // Only Alien cannot be written, so its conversion error with "access denied" and its
    // missing-cover error are the only dialogs.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Error Converting (Cover) to AAI Format.", "T:\\Films\\Alien\\folder.aai - cannot be written: " + denied},
        {"Error NO AAI Format Cover Found.", "T:\\Films\\Alien\\folder.aai"},
    };
    EXPECT_EQ(Shown(answers.Seen()), expected);
  }
  // Alien's folder keeps exactly what it held before the pass.
  EXPECT_EQ(Contents(alien), before);
  // Ran's conversion still ran, so the failure in one folder does not stop the others.
  EXPECT_TRUE(fs::exists(Root() / "Films/Ran/folder.aai"));
}

}  // namespace
