// Listing a folder into a panel without the window: entry types by the rules' order, the
// order of the entries, empty and missing folders, the path history and the drive field.
#include <fcntl.h>
#include <sys/file.h>

#include <set>

#include "ExplorerFixture.h"
#include "zqtest/HoldingProcess.h"
#include "zqtest/LeftByAWriter.h"
#include "zqtest/TreeContents.h"

namespace {

namespace fs = std::filesystem;

// Panels here are filled straight through the explorer's own panel objects, so each test calls the
// listing methods and reads the resulting queues with no window or message loop; SetUp registers
// MKV, AVI and the ten-letter ABCDEFGHIJ as video extensions and MP3 as audio, which the type
// cases below depend on.
class PanelsTest : public ExplorerFixture {
 protected:
  void SetUp() override {
    ExplorerFixture::SetUp();
    ST.Change([&](SETTINGSGROUP& st) { st.ACR.NAME = "folder"; });
    for (const char* ext : {"MKV", "AVI", "ABCDEFGHIJ"}) {
      // The buffer is cleared before each Set so that each added record carries only its own
      // extension and nothing left from the one added before.
      VEXTENSIONS.Buffer().Clear();
      VEXTF.EXT.Set(VEXTENSIONS.Buffer(), ext);
      VEXTENSIONS.Add();
    }
    AEXTENSIONS.Buffer().Clear();
    AEXTF.EXT.Set(AEXTENSIONS.Buffer(), "MP3");
    AEXTENSIONS.Add();
  }

  // The panels without the window.
  ExplorerPanel& Left() { return explorer_.Left(); }
  ExplorerPanel& Right() { return explorer_.Right(); }

  // Left and Right reach the panels through this member, so the tests fill and inspect them
  // directly.
  Explorer explorer_;
};

// One file to create with the entry type and icon number its listed row must get.
struct TypeCase {
  std::string file;
  EntryType type;
  int32_t icon;
};

TEST_F(PanelsTest, EachFileGetsTheFirstTypeWhoseRuleMatches) {
  using enum EntryType;
  const std::vector<TypeCase> cases = {
      // The folder file is the one of exactly its name; another case is a file of the user's.
      {"dune_folder.txt", FolderFile, 3}, {"Dune_Folder.TXT", Other, 2},   {"DUNE_FOLDER.TXT", Other, 2},
      {"FOLDER.AAI", FolderIcon, 5},      {"other.aai", Picture, 4},       {"cover.JPG", Picture, 4},
      {"film.mkv", Video, 6},             {"clip.Avi", Video, 6},          {"song.mp3", Audio, 8},
      {"notes.nfo", Other, 2},            {"README", Other, 2},            {"x.abcdefghij", Video, 6},
      {"x.abcdefghijk", Other, 2},        {"folder.jpg.mkv", Video, 6},
  };
  fs::create_directories(OnDisk("Types"));
  for (const TypeCase& c : cases) std::ofstream(OnDisk("Types/" + c.file)) << "x";
  GETPDIR(Left().Entries(), "T:\\Types");
  for (const TypeCase& c : cases) {
    // The split is at the last dot, as the listing keys rows by name and extension:
    // "folder.jpg.mkv" gives name "folder.jpg" and extension "mkv", hence Video; "README" gives an
    // empty extension.
    const auto dot = c.file.rfind('.');
    const std::string name = dot == std::string::npos ? c.file : c.file.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : c.file.substr(dot + 1);
    const uint32_t row = RowOf(Left().Entries(), name, ext);
    // RowOf returns 0 when no row has that name and extension, so the row reads below are skipped
    // for a file that was not listed.
    ASSERT_NE(row, 0u) << c.file;
    EXPECT_EQ(QPANELF.FT(*Left().Entries().Peek(row)), c.type) << c.file;
    EXPECT_EQ(static_cast<int32_t>(QPANELF.ICON(*Left().Entries().Peek(row))), c.icon) << c.file;
    // Every file was written as the single byte "x", so its size field is expected to read "1".
    EXPECT_EQ(QPANELF.FS(*Left().Entries().Peek(row)), "1") << c.file;
    EXPECT_EQ(QPANELF.C1(*Left().Entries().Peek(row)), -1) << c.file;
  }
}

TEST_F(PanelsTest, ParentFirstThenFoldersThenFilesEachByNameCaseBlind) {
  for (const char* folder : {"beta", "Alpha", "gamma"}) fs::create_directories(OnDisk("Order/") / folder);
  for (const char* file : {"b.txt", "A.txt", "c.jpg"}) std::ofstream(OnDisk("Order/") / file) << "x";
  GETPDIR(Right().Entries(), "T:\\Order\\");
  EXPECT_EQ(Names(Right().Entries()),
            (std::vector<std::string>{"..", "Alpha", "beta", "gamma", "A.txt", "b.txt", "c.jpg"}));
  // The extension takes no part in the order.
  const zq::rt::Record a = *Right().Entries().Peek(5);
  zq::rt::Record b = a;
  QPANELF.EXT.Set(b, "zzz");
  EXPECT_EQ(DIRSORT(a, b), 0);
}

TEST_F(PanelsTest, NamesAWindowsPathCannotHoldAreLeftOut) {
  // Such a name would make the path layer reach another file ("..\\..\\x" leads outside).
  for (const char* folder : {"..\\..\\Escape", "Alien.", "kept"}) fs::create_directories(OnDisk("Odd/") / folder);
  for (const char* file : {"a:b.jpg", "what?.jpg", "fine.jpg"}) std::ofstream(OnDisk("Odd/") / file) << "x";
  GETPDIR(Right().Entries(), "T:\\Odd\\");
  // Only "kept" and "fine.jpg" remain: the folders "..\\..\\Escape" and "Alien." and the files
  // holding ':' or '?' are all dropped.
  EXPECT_EQ(Names(Right().Entries()), (std::vector<std::string>{"..", "kept", "fine.jpg"}));
}

TEST_F(PanelsTest, AKilledWritesTemporaryFileIsRemovedAndOneUnderWayIsNoEntry) {
  fs::create_directories(OnDisk("Busy"));
  for (const char* file : {".~0123456789abcdef.tmp", ".~fedcba9876543210.tmp"})
    zqtest::PutAsLeftByAWriter(OnDisk("Busy/") / file, "x");
  // The user's own files, one of the writers' names among them, read-only too.
  for (const char* file : {".~abc.tmp", "film.mkv", ".~1111111111111111.tmp", ".~2222222222222222.tmp"})
    std::ofstream(OnDisk("Busy/") / file) << "x";
  fs::permissions(OnDisk("Busy/.~2222222222222222.tmp"), fs::perms::owner_read);
  // A write under way in another process holds its file.
  const std::string held = OnDisk("Busy/.~fedcba9876543210.tmp").string();
  // The child process opens the file and takes an exclusive flock on it, reporting true only once
  // the lock is held, so the listing meets a writer still at work.
  zqtest::HoldingProcess writer([&held] {
    const int file = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    return file >= 0 && flock(file, LOCK_EX) == 0;
  });
  ASSERT_TRUE(writer.holding());
  Right().FILLPANEL("T:\\Busy\\");
  EXPECT_EQ(Names(Right().Entries()), (std::vector<std::string>{"..", ".~1111111111111111.tmp",
                                                                 ".~2222222222222222.tmp", ".~abc.tmp", "film.mkv"}));
  // On disk, the unheld writer's file ".~0123456789abcdef.tmp" is gone while the held one stays;
  // the user's own files stay too, including the read-only one.
  EXPECT_EQ(zqtest::EntriesOf(OnDisk("Busy")),
            (std::set<std::string>{".~fedcba9876543210.tmp", ".~1111111111111111.tmp", ".~2222222222222222.tmp",
                                   ".~abc.tmp", "film.mkv"}));
}

// Both an empty folder and a missing one list the ".." row alone, of type Parent, and the path
// field keeps the folder as given.
TEST_F(PanelsTest, AnEmptyOrMissingFolderShowsTheParentEntryAlone) {
  fs::create_directories(OnDisk("Empty"));
  for (const char* folder : {"T:\\Empty\\", "T:\\Missing\\"}) {
    Left().FILLPANEL(folder);
    EXPECT_EQ(Names(Left().Entries()), std::vector<std::string>{".."}) << folder;
    EXPECT_EQ(QPANELF.FT(*Left().Entries().Peek(1)), EntryType::Parent);
    EXPECT_EQ(LPPATH.Get(), folder);
  }
  EXPECT_EQ(Left().Drive(), "T:");
  // A network path blanks the drive field.
  Left().FILLPANEL("\\\\nas\\media");
  EXPECT_EQ(Left().Drive(), "");
  EXPECT_EQ(LPPATH.Get(), "\\\\nas\\media\\");
}

// Eleven folders, F0 to F10, push F0 out, leaving F1 to F10 with the newest first; going back to
// F5 adds no second record and does not move it to the top, yet the panel and its path field do
// show F5.
TEST_F(PanelsTest, TheHistoryKeepsTheTenNewestFoldersEachOnce) {
  for (int n = 0; n < 11; ++n) Right().FILLPANEL("T:\\F" + std::to_string(n));
  Right().FILLPANEL("T:\\F5\\");
  ASSERT_EQ(Right().History().Records(), 10u);
  EXPECT_EQ(QHISTORYF.PATH(*Right().History().Peek(1)), "T:\\F10\\");
  EXPECT_EQ(QHISTORYF.PATH(*Right().History().Peek(10)), "T:\\F1\\");
  EXPECT_EQ(RPPATH.Get(), "T:\\F5\\");
  EXPECT_EQ(Right().PathText(), "T:\\F5\\");
}

TEST_F(PanelsTest, UpAndDownMoveThePanelAndFindTheFolderLeft) {
  Left().FILLPANEL("T:\\Films\\");
  const uint32_t alien = RowOf(Left().Entries(), "Alien (1979)");
  std::string OLDDIR;  // the window's folder just left
  // Going down through a folder row leaves OLDDIR empty; only a move up through ".", row 1, sets
  // it to the folder just left.
  EXPECT_TRUE(Left().DIRDN(static_cast<int32_t>(alien), OLDDIR).Moved());
  EXPECT_EQ(OLDDIR, "");
  EXPECT_EQ(LPPATH.Get(), "T:\\Films\\Alien (1979)\\");
  EXPECT_FALSE(Left().DIRDN(static_cast<int32_t>(RowOf(Left().Entries(), "Alien", "mkv")), OLDDIR).Moved());  // a file
  EXPECT_TRUE(Left().DIRDN(1, OLDDIR).Moved());  // ".."
  EXPECT_EQ(OLDDIR, "T:\\Films\\Alien (1979)\\");
  // FINDDIR finds the row of the folder just left, so the cursor can return to it; a path that
  // differs only in case is not matched and yields 1.
  EXPECT_EQ(Left().FINDDIR(OLDDIR), static_cast<int32_t>(alien));
  EXPECT_EQ(Left().FINDDIR("T:\\Films\\alien (1979)\\"), 1);  // case-sensitive
  Left().FILLPANEL("T:\\");
  // At a drive's root there is no parent, so neither DIRUP nor DIRDN on row 0 moves the panel.
  EXPECT_FALSE(Left().DIRUP().Moved());
  EXPECT_FALSE(Left().DIRDN(0, OLDDIR).Moved());
}

TEST_F(PanelsTest, TheDriveListHoldsEveryDriveWithItsIcon) {
  zq::rt::Queue& drives = explorer_.Drives();
  FILLDRIVES(drives);
  ASSERT_GE(drives.Records(), 2u);
  EXPECT_EQ(QDRIVEF.DRV(*drives.Peek(1)), "C:");
  bool t = false;
  for (uint32_t i = 1; i <= drives.Records(); ++i) {
    const int64_t icon = QDRIVEF.DICON(*drives.Peek(i));
    // Each drive's icon must be 1 or 2, and the loop also records whether the test drive T: was
    // listed.
    EXPECT_TRUE(icon == 1 || icon == 2);
    t = t || QDRIVEF.DRV(*drives.Peek(i)) == "T:";
  }
  EXPECT_TRUE(t);
}

}  // namespace
