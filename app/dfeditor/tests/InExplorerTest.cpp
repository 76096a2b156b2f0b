// The folder-file editor in the running explorer beside the main window: F3 on the folder
// file lays the form over the other panel.
#include "../../explorer/tests/ExplorerFixture.h"

#include "zqtest/FileBytes.h"

namespace {

namespace df = orvid::res::FolderFileEditor;
using orvid::test::ScreenRect;
using orvid::test::WaitFor;

class InExplorer : public ExplorerFixture {
 protected:
  // The editor's form once F3 on the row opened it.
  HWND Edit(int32_t list, uint32_t row) {
    Choose(list, row);
    Press(list, "F3");
    HWND form = 0;
    WaitFor([&] {
      for (HWND h : zq::ui::Children(0)) {
        auto s = zq::ui::Snapshot(h);
        auto save = zq::ui::Snapshot(orvid::test::ControlOf(h, df::Save));
        if (s && s->visible && s->text.empty() && save && save->text == "&Save") form = h;
      }
      return form != 0;
    });
    if (form != 0) SendMessage(form, WM_NULL, 0, 0);
    return form;
  }

  // The size a panel shows for its folder file.
  static std::string FolderFileSize(const ExplorerPanel& panel) {
    const uint32_t row = RowOf(panel.Entries(), "dune_folder", "txt");
    return row == 0 ? std::string() : QPANELF.FS(*panel.Entries().Peek(row));
  }
};

TEST_F(InExplorer, F3OnTheFolderFileOpensTheEditorOverTheOtherPanel) {
  WriteSettings("T:\\Films\\Alien (1979)\\", "T:\\Pictures\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    const uint32_t row = RowOf(Left().Entries(), "dune_folder", "txt");
    ASSERT_GT(row, 0u);
    HWND form = Edit(ew::LeftPanel, row);
    ASSERT_NE(form, 0u);
    // The presenter may settle the form's frame a moment after it was placed.
    const std::vector<int32_t> panel = ScreenRect(Control(ew::RightPanel));
    WaitFor([&] { return ScreenRect(form) == panel; });
    const std::vector<int32_t> placed = ScreenRect(form);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(placed[i], panel[i], 2) << i;
    auto icon = zq::ui::Snapshot(orvid::test::ControlOf(form, df::Icon));
    EXPECT_EQ(icon->text, "folder.aai");
    EXPECT_TRUE(orvid::test::Grabbed(form, "Explorer-editor"));
    zq::ui::input::Click(orvid::test::ControlOf(form, df::Ok));
    EXPECT_TRUE(WaitFor([&] { return !zq::ui::Snapshot(form); }));
    EXPECT_EQ(zqtest::FileBytes(OnDisk("Films/Alien (1979)/dune_folder.txt")), "icon_path = folder.aai\r\n");
    Press(ew::LeftPanel, "F10");
    EXPECT_TRUE(WaitFor([] { return !EXPRUNNING; }));
  });
}

// A save lists the folder again in each panel that shows it: both show the file's new size,
// and each keeps the user's marks.
TEST_F(InExplorer, SaveListsTheFolderAgainInEachPanelShowingIt) {
  const std::string folder = "T:\\Films\\Alien (1979)\\";
  WriteSettings(folder, folder);
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    const std::string before = std::to_string(zqtest::FileBytes(OnDisk("Films/Alien (1979)/dune_folder.txt")).size());
    ASSERT_EQ(FolderFileSize(Left()), before);
    ASSERT_EQ(FolderFileSize(Right()), before);
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "folder", "jpg"), "Ins");
    PressOn(ew::RightPanel, RowOf(Right().Entries(), "Background", "PNG"), "Ins");
    HWND form = Edit(ew::RightPanel, RowOf(Right().Entries(), "dune_folder", "txt"));
    ASSERT_NE(form, 0u);
    zq::ui::Update(orvid::test::ControlOf(form, df::Icon),
                   [](zq::ui::WindowState& s) { s.text = "a much longer icon name.aai"; });
    zq::ui::input::Click(orvid::test::ControlOf(form, df::Save));
    EXPECT_TRUE(WaitFor([&] { return !zq::ui::Snapshot(form); }));
    Sync();
    const std::string after = std::to_string(zqtest::FileBytes(OnDisk("Films/Alien (1979)/dune_folder.txt")).size());
    ASSERT_NE(after, before);
    EXPECT_EQ(FolderFileSize(Left()), after);
    EXPECT_EQ(FolderFileSize(Right()), after);
    EXPECT_TRUE(Marked(Left().Entries(), RowOf(Left().Entries(), "folder", "jpg")));
    EXPECT_TRUE(Marked(Right().Entries(), RowOf(Right().Entries(), "Background", "PNG")));
  });
}

}  // namespace
