// VIEWDF on a folder file of the media tree, driven as a user would: the form over the other
// panel, every value in its control, Close and an untouched Save leaving the file's bytes as
// they were, edits saved, an emptied form, entries other than the folder file, and a file that
// cannot be read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "DialogAnswers.h"
#include "app/Explorer.h"
#include "app/FolderFileEditor.h"
#include "app/State.h"
#include "orvid/controlnumbers.h"
#include "zqplatform/uiinput.h"
#include "zqplatform/uimodel.h"
#include "zqruntime/window.h"
#include "zqtest/MediaTree.h"
#include "zqtest/TempDrive.h"

namespace {

namespace df = orvid::res::FolderFileEditor;
namespace fs = std::filesystem;
namespace input = zq::ui::input;
using orvid::test::ControlOf;
using orvid::test::ScreenRect;
using orvid::test::WaitFor;

// Three blocks and a key of another program, in CR LF; Stored() is compared with it to show a file
// was left alone.
const std::string kFile =
    "icon_path = folder.aai\r\nicon_valign = center\r\nicon_dx = -5\r\nicon_scale_factor = 1.25\r\n"
    "media_url = Alien.mkv\r\n\r\n"
    "use_icon_view = yes\r\nnum_cols = 6\r\nnum_rows = 3\r\nicon_top = 10\r\nicon_bottom = 20\r\n"
    "caption_font_size = small\r\ntext_bottom = -4\r\n\r\n"
    "background_path = fanart.aai\r\nbackground_x = 0\r\nbackground_y = 0\r\nbackground_width = 1920\r\n"
    "background_height = 1080\r\n\r\nanimation_enabled = no\r\n";

// Two panels side by side, as the explorer shows them.
const char* kPanels =
    "window \"Panels\" size 678,242 font \"MS Sans Serif\",8\n"
    "2 list \"\" at 6,17,332,202\n  column \"Name\" width 200 field 1\n"
    "3 list \"\" at 340,17,332,202\n  column \"Name\" width 200 field 1\n";

class ViewDF : public ::testing::Test {
 protected:
  // RESETSTATE runs before and after each test, so global state such as ABORTALL, which the last
  // test sets, does not reach the next one.
  void SetUp() override {
    RESETSTATE();
    zqtest::BuildMediaTree(drive_.folder());
    drive_.Put("Films/Alien (1979)/dune_folder.txt", kFile);
    ASSERT_TRUE(panels_.Open());
    // The panel lists the film's folder, and Row searches its entries.
    LPPATH.Set(drive_.Win("Films\\Alien (1979)\\"));
    panel_.ListAgain();
  }
  void TearDown() override {
    panels_.Close();
    RESETSTATE();
  }
  std::string Stored() const { return drive_.Get("Films/Alien (1979)/dune_folder.txt"); }
  uint32_t Row(const std::string& name, const std::string& ext) const {
    // Records count from 1, so 0 means not found; one test also passes 0 as a row outside the
    // panel.
    for (uint32_t i = 1; i <= panel_.Entries().Records(); ++i) {
      auto r = panel_.Entries().Peek(i);
      if (QPANELF.FN(*r) == name && QPANELF.EXT(*r) == ext) return i;
    }
    return 0;
  }
  // VIEWDF on a thread of its own, as the explorer runs it; the form once it shows.
  void Start(uint32_t row) {
    // VIEWDF stays in the form's loop until it is closed, so it runs on its own thread while the
    // test drives the form; control 3, the right-hand list, is the panel it lies over.
    editor_ = std::thread([this, row] { VIEWDF(panel_, static_cast<int32_t>(row), 0, panels_.ControlHandle(3)); });
    // form_ stays 0 when no form shows, which each test checks. SendMessage returns only after the
    // form's thread handles the message, so the form takes messages before its controls are read.
    WaitFor([&] { return (form_ = FindForm()) != 0; });
    if (form_ != 0) SendMessage(form_, WM_NULL, 0, 0);
  }
  void Finish() { editor_.join(); }
  static HWND FindForm() {
    for (HWND h : zq::ui::Children(0)) {
      auto s = zq::ui::Snapshot(h);
      auto save = zq::ui::Snapshot(ControlOf(h, df::Save));
      // The form is told by being visible, untitled, and having a control at df::Save labelled
      // "&Save".
      if (s && s->visible && s->text.empty() && save && save->text == "&Save") return h;
    }
    return 0;
  }
  HWND Control(int32_t number) const { return ControlOf(form_, number); }
  std::string Text(int32_t number) const {
    auto s = zq::ui::Snapshot(Control(number));
    return s ? s->text : std::string();
  }
  std::string Choice(int32_t number) const {
    auto s = zq::ui::Snapshot(Control(number));
    // value is the index of the chosen row; a negative or out-of-range index means no choice and
    // gives "".
    if (!s || s->value < 0 || static_cast<size_t>(s->value) >= s->rows.size()) return {};
    return s->rows[s->value].cells.front();
  }
  void Press(int32_t button) {
    // Ok and Save both end Run, so the thread is joined before the file is read.
    input::Click(Control(button));
    Finish();
  }
  void Type(int32_t number, const std::string& text) {
    // The text is set through the UI model, not typed key by key.
    zq::ui::Update(Control(number), [&](zq::ui::WindowState& s) { s.text = text; });
  }

  zqtest::TempDrive drive_{'T'};
  ExplorerPanel panel_{LPPATH};  // the left panel the editor reads
  zq::rt::Window panels_{*zq::rt::ParseWindowDefinition(kPanels).window};
  std::thread editor_;
  HWND form_ = 0;
};

TEST_F(ViewDF, TheFormLiesOverTheOtherPanelAndShowsEveryValue) {
  const uint32_t row = Row("dune_folder", "txt");
  ASSERT_GT(row, 0u);
  Start(row);
  ASSERT_NE(form_, 0u);
  // The presenter may settle the form's frame a moment after it was placed.
  const std::vector<int32_t> panel = ScreenRect(panels_.ControlHandle(3));
  // The frame is awaited first, and then each of its four coordinates may differ by up to 2 from
  // the panel's.
  WaitFor([&] { return ScreenRect(form_) == panel; });
  const std::vector<int32_t> placed = ScreenRect(form_);
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(placed[i], panel[i], 2) << i;
  EXPECT_EQ(Text(df::Icon), "folder.aai");
  EXPECT_EQ(Choice(df::Allign), "Center");
  EXPECT_EQ(Text(df::IDX), "0");  // a stored -5, below the box's range
  EXPECT_EQ(Text(df::IDY), "0");
  EXPECT_EQ(Text(df::MediaUrl), "Alien.mkv");
  EXPECT_EQ(Choice(df::IView), "Yes");
  EXPECT_EQ(Text(df::Cols), "6");
  EXPECT_EQ(Text(df::Bot), "20");
  EXPECT_EQ(Choice(df::FSize), "Small");
  EXPECT_EQ(Text(df::BgPath), "fanart.aai");
  // Stored 1920 and 1080 are shown as 1900 and 1060, the boxes' highest values.
  EXPECT_EQ(Text(df::BgW), "1900");
  EXPECT_EQ(Text(df::BgH), "1060");
  EXPECT_FALSE(zq::ui::Snapshot(Control(df::IfPath))->enabled);
  EXPECT_TRUE(orvid::test::Grabbed(form_, "FolderFileEditor"));
  Press(df::Ok);
  EXPECT_EQ(Stored(), kFile);
}

TEST_F(ViewDF, AnUntouchedSaveWritesTheSameBytesAndKeepsUnknownKeys) {
  // A user's own file too: a byte-order mark, keys padded or followed by a tab, a name outside
  // Windows-1252, "bot", LF line ends and no end after the last line.
  const std::string thousand = "\xE5\x8D\x83";
  const std::string usersOwn = "\xEF\xBB\xBFicon_path\t= " + thousand + ".aai\nicon_valign       = bot\n" +
                               "media_url = Alien.mkv\n\nuse_icon_view     = yes\nnum_cols          = 06\nnote = x";
  const bool cp1252 = std::getenv("ZQ_ACP") && std::string(std::getenv("ZQ_ACP")) == "1252";
  // In 1252 the icon shows "?", yet the untouched Save must write back the stored bytes.
  for (const auto& [stored, icon] : {std::pair{kFile, std::string("folder.aai")},
                                     {usersOwn, (cp1252 ? "?" : thousand) + ".aai"}}) {
    drive_.Put("Films/Alien (1979)/dune_folder.txt", stored);
    Start(Row("dune_folder", "txt"));
    ASSERT_NE(form_, 0u);
    EXPECT_EQ(Text(df::Icon), icon);
    Press(df::Save);
    EXPECT_EQ(Stored(), stored);
  }
}

TEST_F(ViewDF, EditsAreSaved) {
  Start(Row("dune_folder", "txt"));
  ASSERT_NE(form_, 0u);
  // Choice 2 writes "bottom" and IView choice 1 switches the view off. The expected bytes show
  // that: the view block and its empty line are gone, icon_dy = 7 is put in after icon_dx, and
  // background_path is replaced.
  input::Choose(Control(df::Allign), 2);
  input::Spun(Control(df::IDY), "7");
  input::Choose(Control(df::IView), 1);
  Type(df::BgPath, "background.aai");
  EXPECT_TRUE(orvid::test::Grabbed(form_, "FolderFileEditor-edited"));
  Press(df::Save);
  EXPECT_EQ(Stored(),
            "icon_path = folder.aai\r\nicon_valign = bottom\r\nicon_dx = -5\r\nicon_dy = 7\r\n"
            "icon_scale_factor = 1.25\r\nmedia_url = Alien.mkv\r\n\r\n"
            "background_path = background.aai\r\nbackground_x = 0\r\nbackground_y = 0\r\nbackground_width = 1920\r\n"
            "background_height = 1080\r\n\r\nanimation_enabled = no\r\n");
}

// Each number box with its range, and a stored value outside it: the box shows the nearest
// value it offers, and the file keeps the stored value until the user changes that box.
TEST_F(ViewDF, SpinBoxesOfferTheirRangesAndAStoredValueOutsideOneStaysUntilItsBoxIsChanged) {
  // Every number lies outside its box. icon_dx is -5, below 0. icon_dy is 150, above 99. The
  // background goes 10 to 20 past its boxes' highs.
  const std::string outside =
      "icon_path = folder.aai\r\nicon_valign = center\r\nicon_dx = -5\r\nicon_dy = 150\r\n\r\n"
      "background_path = fanart.aai\r\nbackground_x = 1910\r\nbackground_y = 1070\r\nbackground_width = 1920\r\n"
      "background_height = 1080\r\n";
  const struct {
    int32_t control;
    int32_t low, high;
    const char* shown;
  } cases[] = {
      {df::IDX, 0, 99, "0"},      {df::IDY, 0, 99, "99"},       {df::BgX, 0, 1900, "1900"},
      {df::BgY, 0, 1060, "1060"}, {df::BgW, 20, 1900, "1900"}, {df::BgH, 20, 1060, "1060"},
  };
  drive_.Put("Films/Alien (1979)/dune_folder.txt", outside);
  Start(Row("dune_folder", "txt"));
  ASSERT_NE(form_, 0u);
  for (const auto& c : cases) {
    auto box = zq::ui::Snapshot(Control(c.control));
    ASSERT_TRUE(box) << c.control;
    EXPECT_EQ(box->low, c.low) << c.control;
    EXPECT_EQ(box->high, c.high) << c.control;
    EXPECT_EQ(box->text, c.shown) << c.control;
  }
  // Nothing changed, so every out-of-range value is written back as stored.
  Press(df::Save);
  EXPECT_EQ(Stored(), outside);
  // A box the user changes takes the value, no further than its range; the others stay.
  Start(Row("dune_folder", "txt"));
  ASSERT_NE(form_, 0u);
  input::Spun(Control(df::IDY), "50");
  input::Spun(Control(df::BgW), "1000");
  // 150 is held to the box's 99, as the saved icon_dx = 99 shows, while 1000 lies within BgW's
  // range.
  input::Spun(Control(df::IDX), "150");
  Press(df::Save);
  EXPECT_EQ(Stored(),
            "icon_path = folder.aai\r\nicon_valign = center\r\nicon_dx = 99\r\nicon_dy = 50\r\n\r\n"
            "background_path = fanart.aai\r\nbackground_x = 1910\r\nbackground_y = 1070\r\nbackground_width = 1000\r\n"
            "background_height = 1080\r\n");
}

TEST_F(ViewDF, KeysTheFileLacksShowNoChoiceAndTheFirstChoicePickedIsSaved) {
  const std::string lacking = "icon_path = folder.aai\r\nmedia_url = Alien.mkv\r\n";
  drive_.Put("Films/Alien (1979)/dune_folder.txt", lacking);
  Start(Row("dune_folder", "txt"));
  ASSERT_NE(form_, 0u);
  for (int32_t list : {df::Allign, df::IView, df::FSize}) EXPECT_EQ(Choice(list), "") << list;
  Press(df::Save);  // untouched: the file as it was, no default written for the missing keys
  EXPECT_EQ(Stored(), lacking);
  drive_.Put("Films/Alien (1979)/dune_folder.txt", lacking);
  Start(Row("dune_folder", "txt"));
  ASSERT_NE(form_, 0u);
  // The first choices are top, yes and normal. Choosing view "yes" brings the whole view block
  // with its defaults and the empty line before it.
  for (int32_t list : {df::Allign, df::IView, df::FSize}) ASSERT_TRUE(input::Choose(Control(list), 0)) << list;
  Press(df::Save);
  EXPECT_EQ(Stored(), "icon_path = folder.aai\r\nicon_valign = top\r\nmedia_url = Alien.mkv\r\n\r\n"
                      "use_icon_view = yes\r\nnum_cols = 6\r\nnum_rows = 3\r\nicon_top = 0\r\nicon_bottom = 0\r\n"
                      "caption_font_size = normal\r\ntext_bottom = 0\r\n");
}

TEST_F(ViewDF, AnEmptiedFormSavesAnEmptyFile) {
  drive_.Put("Films/Alien (1979)/dune_folder.txt", "icon_path = folder.aai\r\nicon_valign = top\r\n");
  Start(Row("dune_folder", "txt"));
  ASSERT_NE(form_, 0u);
  // The file holds only the icon block, so clearing the icon path switches it off, and no line
  // remains.
  Type(df::Icon, "");
  Press(df::Save);
  EXPECT_TRUE(drive_.Has("Films/Alien (1979)/dune_folder.txt"));
  EXPECT_EQ(Stored(), "");
}

TEST_F(ViewDF, OtherEntriesAndRowsOutsideThePanelDoNothing) {
  // An entry that is not a folder file, the parent entry, row 0, and one past the last. None opens
  // a form, so VIEWDF runs on the test thread.
  for (uint32_t row : {Row("Alien", "mkv"), Row("..", "<DIR>"), 0u, panel_.Entries().Records() + 1}) {
    VIEWDF(panel_, static_cast<int32_t>(row), 0, panels_.ControlHandle(3));  // returns at once
  }
  EXPECT_EQ(FindForm(), 0u);
  EXPECT_EQ(Stored(), kFile);
}

TEST_F(ViewDF, AFileThatCannotBeReadIsReportedAndNoFormOpens) {
  const uint32_t row = Row("dune_folder", "txt");
  // The file is removed after its row is found, so the panel still lists it when VIEWDF reads it.
  fs::remove(drive_.Posix("Films/Alien (1979)/dune_folder.txt"));
  orvid::test::DialogWatcher watcher;
  VIEWDF(panel_, static_cast<int32_t>(row), 0, panels_.ControlHandle(3));
  EXPECT_EQ(watcher.Errors(), (std::vector<std::string>{"Error Reading dune_folder.txt"}));
  EXPECT_FALSE(drive_.Has("Films/Alien (1979)/dune_folder.txt"));
}

TEST_F(ViewDF, AUtf16FileIsRefusedAtOpeningWithWhyAndNothingIsWritten) {
  // The length 32 is given so the NUL bytes stay in the string.
  const std::string utf16("\xFF\xFEi\0c\0o\0n\0_\0p\0a\0t\0h\0 \0=\0 \0a\0\r\0\n\0", 32);
  drive_.Put("Films/Alien (1979)/dune_folder.txt", utf16);
  const std::string path = drive_.Win("Films\\Alien (1979)\\dune_folder.txt");
  orvid::test::DialogWatcher watcher;
  VIEWDF(panel_, static_cast<int32_t>(Row("dune_folder", "txt")), 0, panels_.ControlHandle(3));
  EXPECT_EQ(FindForm(), 0u);
  EXPECT_EQ(watcher.Seen(),
            (std::vector<orvid::test::ErrorSeen>{{"Error Reading dune_folder.txt", "ViewDF",
                                                  path + " - the file is UTF-16 text or holds NUL bytes, and the "
                                                         "editor keeps UTF-8 only",
                                                  "-998"}}));
  EXPECT_EQ(Stored(), utf16);
}

TEST_F(ViewDF, AReadOnlyFileOpensAndItsSaveSaysItCannotWriteAndLeavesIt) {
  const fs::path file = drive_.Posix("Films/Alien (1979)/dune_folder.txt");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  Start(Row("dune_folder", "txt"));
  ASSERT_NE(form_, 0u);
  EXPECT_EQ(Text(df::Icon), "folder.aai");
  Type(df::Icon, "changed.aai");
  orvid::test::DialogWatcher watcher;
  Press(df::Save);
  EXPECT_EQ(watcher.Errors(), (std::vector<std::string>{"Error Writing dune_folder.txt"}));
  EXPECT_EQ(Stored(), kFile);
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(ViewDF, TheProgramsCloseEndsTheFormWithoutSaving) {
  Start(Row("dune_folder", "txt"));
  ASSERT_NE(form_, 0u);
  Type(df::Icon, "changed.aai");
  // Run checks ABORTALL on its timer events, so the form ends without any button and Finish only
  // joins the thread.
  ABORTALL = 1;
  Finish();
  EXPECT_EQ(Stored(), kFile);
}

}  // namespace
