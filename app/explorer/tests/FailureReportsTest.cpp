// A command that fails says which path failed and why, beside its code, and changes nothing:
// a copy onto a read-only target, onto a folder standing in the target's place, into a folder
// that is gone and onto a full disk; a deletion of a read-only picture; a new folder whose
// name is taken.
#include "ExplorerFixture.h"
#include "hostlib/Procedures.h"
#include "zqplatform/errortext.h"
#include "zqtest/OrdinaryUser.h"
#include "zqtest/SmallVolume.h"

namespace {

using orvid::test::WaitFor;
namespace fs = std::filesystem;
namespace fw = orvid::res::FolderNameDialog;

class FailureReportsTest : public ExplorerFixture {
 protected:
  // The one error dialog the step showed.
  orvid::test::ErrorSeen OneError() {
    EXPECT_TRUE(WaitFor([&] { return watcher_.Seen().size() == 1; }));
    const std::vector<orvid::test::ErrorSeen> seen = watcher_.Seen();
    watcher_.Clear();
    return seen.empty() ? orvid::test::ErrorSeen{} : seen.front();
  }

  static std::string Reason(DWORD error) { return zq::ErrorReason(error); }
};

TEST_F(FailureReportsTest, AFailedCopyNamesTheTargetAndTheReasonAndKeepsTheOldTarget) {
  struct Case {
    std::string folder;  // the right panel's folder, below the disk
    std::function<void(const fs::path&)> prepare;
    DWORD error;
  };
  const std::vector<Case> cases = {
      {"ReadOnly",
       [](const fs::path& f) {
         std::ofstream(f / "folder.jpg", std::ios::binary) << "old picture";
         fs::permissions(f / "folder.jpg", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       ERROR_ACCESS_DENIED},
      {"FolderInPlace", [](const fs::path& f) { fs::create_directories(f / "folder.jpg" / "inside"); },
       ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) fs::create_directories(OnDisk(c.folder));
  for (const Case& c : cases) c.prepare(OnDisk(c.folder));
  WriteSettings("T:\\Pictures\\", "T:\\Gone\\");
  fs::create_directories(OnDisk("Gone"));
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    // The right panel's folder removed after it was listed.
    fs::remove(OnDisk("Gone"));
    const std::map<std::string, std::string> before = Files(OnDisk("Pictures"));
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "sunset.jpg"), "F5");
    orvid::test::ErrorSeen gone = OneError();
    EXPECT_EQ(gone.message, "Error Copying.");
    EXPECT_EQ(gone.details, "T:\\Gone\\folder.jpg - " + Reason(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(Files(OnDisk("Pictures")), before);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.folder);
      SetWindowTextA(Control(ew::RightPath), ("T:\\" + c.folder + "\\").c_str());
      Press(ew::RightPath, "Enter");
      Sync();
      const std::map<std::string, std::string> prepared = Files(OnDisk(c.folder)), pictures = Files(OnDisk("Pictures"));
      PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "sunset.jpg"), "F5");
      const orvid::test::ErrorSeen seen = OneError();
      EXPECT_EQ(seen.message, "Error Copying.");
      EXPECT_EQ(seen.details, "T:\\" + c.folder + "\\folder.jpg - " + Reason(c.error));
      EXPECT_FALSE(seen.code.empty());
      EXPECT_EQ(Files(OnDisk(c.folder)), prepared);
      EXPECT_EQ(Files(OnDisk("Pictures")), pictures);
    }
  });
}

TEST_F(FailureReportsTest, ACopyOntoAFullDiskNamesTheTargetAndLeavesNoPartOfIt) {
  zqtest::SmallVolume volume("64k");
  if (!volume.mounted()) GTEST_SKIP() << "mounting a small volume needs mount rights";
  zqtest::DriveMap full("T=" + Disk().string() + ";F=" + volume.folder());
  std::ofstream(fs::path(volume.folder()) / "folder.jpg", std::ios::binary) << "old picture";
  MakePicture("Pictures/large.bmp", 200, 200);  // 120 KB, more than the volume holds
  WriteSettings("T:\\Pictures\\", "F:\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    const std::map<std::string, std::string> before = Files(volume.folder());
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "large.bmp"), "F5");
    const orvid::test::ErrorSeen seen = OneError();
    EXPECT_EQ(seen.message, "Error Copying.");
    EXPECT_EQ(seen.details, "F:\\folder.bmp - " + Reason(ERROR_DISK_FULL));
    EXPECT_EQ(Files(volume.folder()), before);
  });
}

TEST_F(FailureReportsTest, AFailedDeletionOrNewFolderNamesThePathAndTheReason) {
  fs::permissions(OnDisk("Pictures/poster.png"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directories(OnDisk("Pictures/Taken"));
  WriteSettings("T:\\Pictures\\", "T:\\Films\\Alien (1979)\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    const std::map<std::string, std::string> before = Files(OnDisk("Pictures"));
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "poster.png"), "Del");
    const orvid::test::ErrorSeen deleted = OneError();
    EXPECT_EQ(deleted.message, "Error Deleting.");
    EXPECT_EQ(deleted.details, "T:\\Pictures\\poster.png - " + Reason(ERROR_ACCESS_DENIED));
    Choose(ew::LeftPanel, 1);
    Press(ew::LeftPanel, "F8");
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    SetWindowTextA(orvid::test::ControlOf(dialog, fw::FolderName), "Taken");
    Press(orvid::test::ControlOf(dialog, fw::FolderName), "Enter");
    const orvid::test::ErrorSeen made = OneError();
    EXPECT_EQ(made.message, "Error Creating Folder.");
    EXPECT_EQ(made.details, "T:\\Pictures\\Taken - " + Reason(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Files(OnDisk("Pictures")), before);
  });
}

// F6 and F7 that fail say which file failed and why: the target that cannot be written (a
// read-only file or a folder in its place), the source that cannot be read (removed after the
// listing, alone or in a group); the other files stay as they were.
TEST_F(FailureReportsTest, AFailedConversionNamesTheFileThatFailedAndWhy) {
  struct Case {
    std::string folder;  // the right panel's folder, below the disk
    std::function<void(const fs::path&)> prepare;
    std::string key;
    std::string failed;  // below the disk
    std::string why;
  };
  const std::vector<Case> cases = {
      {"ReadOnly",
       [](const fs::path& f) {
         std::ofstream(f / "folder.aai", std::ios::binary) << "old picture";
         fs::permissions(f / "folder.aai", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "F7", "ReadOnly\\folder.aai", "cannot be written: " + Reason(ERROR_ACCESS_DENIED)},
      {"FolderInPlace", [](const fs::path& f) { fs::create_directories(f / "folder.aai" / "inside"); }, "F7",
       "FolderInPlace\\folder.aai", "cannot be written: " + Reason(ERROR_ACCESS_DENIED)},
      {"FolderUnderItsName", [](const fs::path& f) { fs::create_directories(f / "sunset.aai" / "inside"); }, "F6",
       "FolderUnderItsName\\sunset.aai", "cannot be written: " + Reason(ERROR_ACCESS_DENIED)},
      {"Removed", [&](const fs::path&) { fs::remove(OnDisk("Pictures/sunset.jpg")); }, "F6", "Pictures\\sunset.jpg",
       "cannot be read: " + Reason(ERROR_FILE_NOT_FOUND)},
  };
  for (const Case& c : cases) fs::create_directories(OnDisk(c.folder));
  WriteSettings("T:\\Pictures\\", "T:\\Films\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.folder + " " + c.key);
      SetWindowTextA(Control(ew::RightPath), ("T:\\" + c.folder + "\\").c_str());
      Press(ew::RightPath, "Enter");
      Sync();
      c.prepare(OnDisk(c.folder));
      const std::map<std::string, std::string> target = Files(OnDisk(c.folder)), pictures = Files(OnDisk("Pictures"));
      PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "sunset.jpg"), c.key);
      const orvid::test::ErrorSeen seen = OneError();
      EXPECT_EQ(seen.message, "Error Converting.");
      EXPECT_EQ(seen.details, "T:\\" + c.failed + " - " + c.why);
      EXPECT_FALSE(seen.code.empty());
      EXPECT_EQ(Files(OnDisk(c.folder)), target);
      EXPECT_EQ(Files(OnDisk("Pictures")), pictures);
    }
    // A group conversion: the picture removed after the listing is named, the others converted.
    SetWindowTextA(Control(ew::RightPath), "T:\\Films\\");
    Press(ew::RightPath, "Enter");
    Sync();
    for (const char* name : {"beach.bmp", "poster.png"}) PressOn(ew::LeftPanel, RowNamed(Left().Entries(), name), "Ins");
    fs::remove(OnDisk("Pictures/beach.bmp"));
    Press(ew::LeftPanel, "F6");
    ASSERT_NE(WaitForDialog(), 0u);
    zq::ui::input::AnswerQuestion(zq::ui::Answer::Pressed(orvid::res::ConvertDialog::Ok));
    const orvid::test::ErrorSeen group = OneError();
    Sync();
    EXPECT_EQ(group.details, "T:\\Pictures\\beach.bmp - cannot be read: " + Reason(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(AaiSize(OnDisk("Films/poster.aai")), std::make_pair(300, 450));
    EXPECT_FALSE(fs::exists(OnDisk("Films/beach.aai")));
  });
}

// F7 onto a full disk and into a folder the user may not write name the target and why.
TEST_F(FailureReportsTest, AConversionOntoAFullDiskOrIntoAWriteProtectedFolderNamesTheTargetAndWhy) {
  zqtest::SmallVolume volume("64k");
  if (!volume.mounted()) GTEST_SKIP() << "mounting a small volume needs mount rights";
  zqtest::DriveMap full("T=" + Disk().string() + ";F=" + volume.folder());
  std::ofstream(fs::path(volume.folder()) / "folder.aai", std::ios::binary) << "old picture";
  MakePicture("Pictures/large.bmp", 200, 200);  // 160 KB as AAI, more than the volume holds
  fs::create_directories(OnDisk("Locked"));
  fs::permissions(OnDisk("Locked"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
  std::ofstream(OnDisk("probe")) << "";
  fs::permissions(OnDisk("probe"), fs::perms::none);
  // Every folder above the disk reachable for an ordinary user.
  for (fs::path up = Disk(); up != up.root_path(); up = up.parent_path())
    fs::permissions(up, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  WriteSettings("T:\\Pictures\\", "F:\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    const std::map<std::string, std::string> before = Files(volume.folder());
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "large.bmp"), "F7");
    const orvid::test::ErrorSeen seen = OneError();
    EXPECT_EQ(seen.message, "Error Converting.");
    EXPECT_EQ(seen.details, "F:\\folder.aai - cannot be written: " + Reason(ERROR_DISK_FULL));
    EXPECT_EQ(Files(volume.folder()), before);
    SetWindowTextA(Control(ew::RightPath), "T:\\Locked\\");
    Press(ew::RightPath, "Enter");
    Sync();
    {
      const zqtest::OrdinaryUser user(OnDisk("probe"));
      if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
      PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "sunset.jpg"), "F7");
      const orvid::test::ErrorSeen locked = OneError();
      EXPECT_EQ(locked.details, "T:\\Locked\\folder.aai - cannot be written: " + Reason(ERROR_ACCESS_DENIED));
    }
    EXPECT_TRUE(fs::is_empty(OnDisk("Locked")));
  });
}

// F5 on a picture that became a folder after the listing names that source, not the target.
TEST_F(FailureReportsTest, ACopyOfASourceThatBecameAFolderNamesTheSource) {
  fs::create_directories(OnDisk("Target"));
  WriteSettings("T:\\Pictures\\", "T:\\Target\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    fs::remove(OnDisk("Pictures/poster.png"));
    fs::create_directories(OnDisk("Pictures/poster.png/inside"));
    const std::map<std::string, std::string> target = Files(OnDisk("Target"));
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "poster.png"), "F5");
    const orvid::test::ErrorSeen seen = OneError();
    EXPECT_EQ(seen.message, "Error Copying.");
    EXPECT_EQ(seen.details, "T:\\Pictures\\poster.png - " + Reason(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Files(OnDisk("Target")), target);
  });
}

// A folder typed into a path field that is not there says so, with the path and why, and the
// panel and its field stay on the folder shown.
TEST_F(FailureReportsTest, ATypedFolderThatIsNotThereIsReportedAndThePanelStaysWhereItWas) {
  const struct {
    const char* typed;
    DWORD error;
  } cases[] = {
      {"T:\\Nowhere", ERROR_FILE_NOT_FOUND},
      {"T:\\Nowhere\\Deeper\\", ERROR_PATH_NOT_FOUND},
      {"T:\\Pictures\\sunset.jpg", ERROR_DIRECTORY},
  };
  WriteSettings("T:\\Pictures\\", "T:\\Films\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    const std::vector<std::string> shown = Names(Right().Entries());
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      SetWindowTextA(Control(ew::RightPath), c.typed);
      Press(ew::RightPath, "Enter");
      const orvid::test::ErrorSeen seen = OneError();
      EXPECT_EQ(seen.message, "Folder not found.");
      EXPECT_EQ(seen.details, CHECKPATH(c.typed) + " - " + Reason(c.error));
      EXPECT_EQ(seen.code, std::to_string(c.error));
      Sync();
      EXPECT_EQ(RPPATH.Get(), "T:\\Films\\");
      EXPECT_EQ(Names(Right().Entries()), shown);
      EXPECT_TRUE(WaitFor([&] { return Text(ew::RightPath) == "T:\\Films\\"; })) << Text(ew::RightPath);
    }
    EXPECT_EQ(Right().History().Records(), 1u);
  });
}

}  // namespace
