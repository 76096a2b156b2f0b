// Both panels on one folder: after a command changes it, the other panel lists it again, so no
// row stands for a file that is gone or misses one that was made.
#include "ExplorerFixture.h"

namespace {

using orvid::test::WaitFor;
namespace fs = std::filesystem;
namespace fw = orvid::res::FolderNameDialog;
namespace dw = orvid::res::DeleteDialog;
using zq::ui::Answer;

class SameFolderTest : public ExplorerFixture {
 protected:
  // The name of the row the list's cursor is on; empty when none.
  std::string AtCursor(int32_t list) {
    auto shown = zq::ui::Snapshot(Control(list));
    const zq::rt::Queue& entries = list == ew::LeftPanel ? Left().Entries() : Right().Entries();
    if (!shown || shown->value < 0) return {};
    auto entry = entries.Peek(static_cast<uint32_t>(shown->value) + 1);
    return entry ? QPANELF.NAME(*entry) : std::string();
  }

  void NewFolder(int32_t list, const std::string& name) {
    Choose(list, 1);
    Press(list, "F8");
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    HWND entry = orvid::test::ControlOf(dialog, fw::FolderName);
    SetWindowTextA(entry, name.c_str());
    Press(entry, "Enter");
    EXPECT_TRUE(WaitFor(NoDialog));
    Sync();
  }
};

TEST_F(SameFolderTest, TheOtherPanelOnTheSameFolderListsItAgainAfterEachChange) {
  // The same folder in another spelling on the right.
  WriteSettings("T:\\Pictures\\", "t:\\PICTURES\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    EXPECT_EQ(Names(Right().Entries()), Names(Left().Entries()));
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "poster.png"), "Del");
    EXPECT_FALSE(fs::exists(OnDisk("Pictures/poster.png")));
    EXPECT_EQ(RowNamed(Right().Entries(), "poster.png"), 0u);
    NewFolder(ew::RightPanel, "Made");
    EXPECT_TRUE(fs::is_directory(OnDisk("Pictures/Made")));
    EXPECT_NE(RowNamed(Left().Entries(), "Made"), 0u);
    // F6 converts into the other panel's folder, which the source panel shows as well.
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "beach.bmp"), "F6");
    EXPECT_EQ(AaiSize(OnDisk("Pictures/beach.aai")), std::make_pair(200, 100));
    EXPECT_NE(RowNamed(Left().Entries(), "beach.aai"), 0u);
    EXPECT_EQ(Names(Right().Entries()), Names(Left().Entries()));
    EXPECT_TRUE(Errors().empty());
  });
}

// Both panels on one folder: a copy into it lists both again, and each cursor stays on its
// file, so a second F5 copies the same picture again.
TEST_F(SameFolderTest, ACursorStaysOnItsFileWhenItsPanelIsListedAgain) {
  MakePicture("Same/k.jpg", 60, 40);
  MakePicture("Same/z.jpg", 80, 40);
  WriteSettings("T:\\Same\\", "T:\\Same\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    Choose(ew::RightPanel, RowNamed(Right().Entries(), "k.jpg"));
    Choose(ew::LeftPanel, RowNamed(Left().Entries(), "z.jpg"));
    const std::string z = Checksum(OnDisk("Same/z.jpg"));
    for (int n = 1; n <= 2; ++n) {
      SCOPED_TRACE("F5 number " + std::to_string(n));
      Press(ew::LeftPanel, "F5");
      Sync();
      EXPECT_EQ(Checksum(OnDisk("Same/folder.jpg")), z);
      EXPECT_EQ(Names(Left().Entries()), (std::vector<std::string>{"..", "folder.jpg", "k.jpg", "z.jpg"}));
      EXPECT_EQ(AtCursor(ew::LeftPanel), "z.jpg");
      EXPECT_EQ(AtCursor(ew::RightPanel), "k.jpg");
    }
    EXPECT_TRUE(Errors().empty());
  });
}

// A group deletion above the cursor leaves the cursor on its file, and the next Del takes that
// file; a file deleted under the other panel's cursor leaves that cursor on the next row.
TEST_F(SameFolderTest, DelAfterAGroupDeletionAboveTheCursorTakesTheFileTheCursorIsOn) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "k.jpg", "z.jpg"}) MakePicture(std::string("Same/") + name, 40, 30);
  WriteSettings("T:\\Same\\", "T:\\Same\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    Choose(ew::RightPanel, RowNamed(Right().Entries(), "c.jpg"));
    for (const char* marked : {"a.jpg", "b.jpg"}) PressOn(ew::LeftPanel, RowNamed(Left().Entries(), marked), "Ins");
    Choose(ew::LeftPanel, RowNamed(Left().Entries(), "k.jpg"));
    Press(ew::LeftPanel, "Del");
    ASSERT_NE(WaitForDialog(), 0u);
    zq::ui::input::AnswerQuestion(Answer::Pressed(dw::Ok));
    Sync();
    EXPECT_EQ(Names(Left().Entries()), (std::vector<std::string>{"..", "c.jpg", "k.jpg", "z.jpg"}));
    EXPECT_EQ(AtCursor(ew::LeftPanel), "k.jpg");
    EXPECT_EQ(AtCursor(ew::RightPanel), "c.jpg");
    // Del on the cursor's file, with no mark left and no question asked.
    Press(ew::LeftPanel, "Del");
    Sync();
    EXPECT_FALSE(fs::exists(OnDisk("Same/k.jpg")));
    for (const char* kept : {"c.jpg", "z.jpg"}) EXPECT_TRUE(fs::exists(OnDisk(std::string("Same/") + kept))) << kept;
    EXPECT_EQ(AtCursor(ew::LeftPanel), "z.jpg");
    // c.jpg deleted on the left: the right panel, listed again, has its cursor on the next row.
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "c.jpg"), "Del");
    EXPECT_FALSE(fs::exists(OnDisk("Same/c.jpg")));
    EXPECT_EQ(Names(Right().Entries()), (std::vector<std::string>{"..", "z.jpg"}));
    EXPECT_EQ(AtCursor(ew::RightPanel), "z.jpg");
    EXPECT_TRUE(Errors().empty());
  });
}

// A listing the user did not ask for keeps the marks of the rows whose files still stand, by
// their exact names: Del in the left panel lists the right panel again, and the right panel's
// next Del takes its marked files, neither the file under its cursor nor a neighbour named in
// another case.
TEST_F(SameFolderTest, TheOtherPanelListedAgainKeepsTheMarksOfTheFilesThatStand) {
  for (const char* name : {"m1.jpg", "m2.jpg", "m3.jpg", "x.jpg", "z2.jpg"})
    MakePicture(std::string("Same/") + name, 40, 30);
  fs::copy_file(OnDisk("Same/m1.jpg"), OnDisk("Same/M1.jpg"));
  WriteSettings("T:\\Same\\", "T:\\Same\\", 1);
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    for (const char* marked : {"m1.jpg", "m2.jpg", "m3.jpg"})
      PressOn(ew::RightPanel, RowNamed(Right().Entries(), marked), "Ins");
    // x.jpg and m3.jpg deleted on the left, each after the question Del asks here.
    for (const char* deleted : {"x.jpg", "m3.jpg"}) {
      SCOPED_TRACE(deleted);
      Choose(ew::LeftPanel, RowNamed(Left().Entries(), deleted));
      Press(ew::LeftPanel, "Del");
      ASSERT_NE(WaitForDialog(), 0u);
      zq::ui::input::AnswerQuestion(Answer::Pressed(dw::Ok));
      Sync();
      EXPECT_FALSE(fs::exists(OnDisk(std::string("Same/") + deleted)));
    }
    EXPECT_EQ(Names(Right().Entries()), (std::vector<std::string>{"..", "M1.jpg", "m1.jpg", "m2.jpg", "z2.jpg"}));
    for (const char* marked : {"m1.jpg", "m2.jpg"})
      EXPECT_TRUE(Marked(Right().Entries(), RowNamed(Right().Entries(), marked))) << marked;
    for (const char* unmarked : {"M1.jpg", "z2.jpg"})
      EXPECT_FALSE(Marked(Right().Entries(), RowNamed(Right().Entries(), unmarked))) << unmarked;
    Choose(ew::RightPanel, RowNamed(Right().Entries(), "z2.jpg"));
    Press(ew::RightPanel, "Del");
    ASSERT_NE(WaitForDialog(), 0u);
    zq::ui::input::AnswerQuestion(Answer::Pressed(dw::Ok));
    Sync();
    for (const char* gone : {"m1.jpg", "m2.jpg"})
      EXPECT_FALSE(fs::exists(OnDisk(std::string("Same/") + gone))) << gone;
    for (const char* kept : {"M1.jpg", "z2.jpg"}) EXPECT_TRUE(fs::exists(OnDisk(std::string("Same/") + kept))) << kept;
    EXPECT_EQ(Names(Left().Entries()), (std::vector<std::string>{"..", "M1.jpg", "z2.jpg"}));
    EXPECT_TRUE(Errors().empty());
  });
}

// The user's own F5 into the folder both panels show keeps the user's marks, so the next F6
// converts the marked pictures; Ctrl+R, a listing the user asks for, starts unmarked.
TEST_F(SameFolderTest, ACommandKeepsTheMarksOfThePanelItRunsIn) {
  for (const char* name : {"a.jpg", "b.jpg", "k.jpg"}) MakePicture(std::string("Same/") + name, 40, 30);
  WriteSettings("T:\\Same\\", "T:\\Same\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    for (const char* marked : {"a.jpg", "b.jpg"}) PressOn(ew::LeftPanel, RowNamed(Left().Entries(), marked), "Ins");
    PressOn(ew::RightPanel, RowNamed(Right().Entries(), "k.jpg"), "Ins");
    PressOn(ew::LeftPanel, RowNamed(Left().Entries(), "k.jpg"), "F5");
    EXPECT_TRUE(fs::exists(OnDisk("Same/folder.jpg")));
    for (const ExplorerPanel* panel : {&Left(), &Right()})
      EXPECT_EQ(Names(panel->Entries()), (std::vector<std::string>{"..", "a.jpg", "b.jpg", "folder.jpg", "k.jpg"}));
    for (const char* marked : {"a.jpg", "b.jpg"})
      EXPECT_TRUE(Marked(Left().Entries(), RowNamed(Left().Entries(), marked))) << marked;
    EXPECT_TRUE(Marked(Right().Entries(), RowNamed(Right().Entries(), "k.jpg")));
    Press(ew::LeftPanel, "F6");
    ASSERT_NE(WaitForDialog(), 0u);
    zq::ui::input::AnswerQuestion(Answer::Pressed(orvid::res::ConvertDialog::Ok));
    Sync();
    for (const char* made : {"a.aai", "b.aai"}) EXPECT_TRUE(fs::exists(OnDisk(std::string("Same/") + made))) << made;
    EXPECT_FALSE(fs::exists(OnDisk("Same/k.aai")));
    EXPECT_EQ(Left().FirstMarked(), 0u);
    EXPECT_TRUE(Marked(Right().Entries(), RowNamed(Right().Entries(), "k.jpg")));
    Press(ew::RightPanel, "Ctrl+R");
    Sync();
    EXPECT_EQ(Right().FirstMarked(), 0u);
    EXPECT_TRUE(Errors().empty());
  });
}

}  // namespace
