// The file commands on the media tree: copy as icon and background, conversions with and
// without the options window, marks, new folders, deletions, and source and target being
// one file. Dialogs are answered through the question seam and the input calls.
#include "ExplorerFixture.h"
#include "hostlib/ConversionPool.h"
#include "zqruntime/window.h"
#include "zqtest/FileBytes.h"

namespace {

using orvid::test::WaitFor;
using zq::ui::Answer;
namespace fs = std::filesystem;
namespace cw = orvid::res::ConvertDialog;
namespace fw = orvid::res::FolderNameDialog;
namespace dw = orvid::res::DeleteDialog;

// The refusal each of F5, F7 and F6 must report when both panels name one folder.
const std::string kSameFile = "Source and Target are the same File.";

class CommandsTest : public ExplorerFixture {
 protected:
  // The explorer with the pictures on the left and the film folder Alien on the right.
  void WithPicturesAndAlien(const std::function<void()>& steps, int confirmDelete = 0) {
    // confirmDelete goes into the settings: DelAsksWhenSetToAndAlwaysForMarkedEntries passes 1 and
    // expects a question, while the default 0 lets a single Del act at once.
    WriteSettings("T:\\Pictures\\", "T:\\Films\\Alien (1979)\\", confirmDelete);
    RunWithMain([&] {
      // An ASSERT inside the lambda returns from the lambda only, so a failed open skips the steps
      // and RunWithMain still finishes.
      ASSERT_NE(OpenExplorer(), 0u);
      Sync();
      steps();
    });
  }

  // Both helpers join a relative path under the test disk with '/', so an empty name gives the
  // folder itself.
  fs::path Alien(const std::string& name) const { return OnDisk("Films/Alien (1979)/" + name); }
  fs::path Pictures(const std::string& name) const { return OnDisk("Pictures/" + name); }
};

TEST_F(CommandsTest, F5CopiesAPictureAsTheOtherFoldersIconOrBackground) {
  WithPicturesAndAlien([&] {
    // In the default icon mode, F5 copies the chosen picture under the icon name and keeps its
    // extension: sunset.jpg becomes folder.jpg.
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "sunset", "jpg"), "F5");
    EXPECT_EQ(zqtest::FileBytes(Alien("folder.jpg")), zqtest::FileBytes(Pictures("sunset.jpg")));
    Press(ew::LeftPanel, "F4");
    // The mode button's text is waited for, not read at once, before the next F5 relies on
    // background mode.
    EXPECT_TRUE(WaitFor([&] { return Text(ew::ModeButton) == "F4 - Background"; }));
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "poster", "png"), "F5");
    // The existing "Background.PNG" is the same name to Windows: it is overwritten.
    EXPECT_EQ(zqtest::FileBytes(Alien("Background.PNG")), zqtest::FileBytes(Pictures("poster.png")));
    EXPECT_FALSE(fs::exists(Alien("background.png")));
    const uint32_t row = RowOf(Right().Entries(), "Background", "PNG");
    ASSERT_NE(row, 0u);
    // The right panel's row for Background.PNG is compared with poster.png's size, so the panel
    // must reflect the copy without a manual refresh.
    EXPECT_EQ(QPANELF.FS(*Right().Entries().Peek(row)), std::to_string(fs::file_size(Pictures("poster.png"))));
    // A folder or a non-picture is not copied.
    PressOn(ew::LeftPanel, 1, "F5");
    EXPECT_TRUE(Errors().empty());
  });
}

TEST_F(CommandsTest, SourceAndTargetBeingOneFileIsRefusedAndTheFileKept) {
  // The two paths differ only in case and still name one folder, so every copy or conversion would
  // write folder.aai onto itself.
  WriteSettings("T:\\Pictures\\", "t:\\PICTURES\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    const std::string before = zqtest::FileBytes(Pictures("folder.aai"));
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "folder", "aai"), "F5");  // icon mode: folder.aai onto itself
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "folder", "aai"), "F7");
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "folder", "aai"), "F6");
    // All three refusals are waited for before the list is compared, and the file's bytes must be
    // unchanged afterwards.
    EXPECT_TRUE(WaitFor([&] { return Errors().size() == 3; }));
    EXPECT_EQ(Errors(), (std::vector<std::string>{kSameFile, kSameFile, kSameFile}));
    EXPECT_EQ(zqtest::FileBytes(Pictures("folder.aai")), before);
  });
}

TEST_F(CommandsTest, F6AndF7ConvertTheChosenPictureToAai) {
  WithPicturesAndAlien([&] {
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "poster", "png"), "F6");
    // poster.png becomes poster.aai at its own size, 300 by 450, because F6 on an unmarked choice
    // converts without resizing.
    EXPECT_EQ(AaiSize(Alien("poster.aai")), std::make_pair(300, 450));
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "sunset", "jpg"), "F7");
    // F7 in icon mode writes the icon name, folder.aai, whatever the source's name.
    EXPECT_EQ(AaiSize(Alien("folder.aai")), std::make_pair(640, 400));
    Press(ew::LeftPanel, "F4");
    EXPECT_TRUE(WaitFor([&] { return Text(ew::ModeButton) == "F4 - Background"; }));
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "beach", "bmp"), "F7");
    EXPECT_EQ(AaiSize(Alien("background.aai")), std::make_pair(200, 100));
    // The right panel must list background.aai without Ctrl+R.
    EXPECT_NE(RowOf(Right().Entries(), "background", "aai"), 0u);  // the other panel listed again
    // folder.aai on the right counts as EntryType::FolderIcon after the conversion.
    EXPECT_EQ(QPANELF.FT(*Right().Entries().Peek(RowOf(Right().Entries(), "folder", "aai"))), EntryType::FolderIcon);
    // F7 ignores marks: only the chosen picture is converted.
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "poster", "png"), "Ins");
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "sunset", "jpg"), "F7");
    // background.aai now holds sunset's 640 by 400 and not poster's, and poster keeps its mark.
    EXPECT_EQ(AaiSize(Alien("background.aai")), std::make_pair(640, 400));
    EXPECT_TRUE(Marked(Left().Entries(), RowOf(Left().Entries(), "poster", "png")));
    EXPECT_TRUE(Errors().empty());
  });
}

TEST_F(CommandsTest, TheIconAndBackgroundNamesOfTheSettingsAreTakenWithoutTrailingBlanks) {
  // The icon and background names carry a trailing blank each: "folder " and "background ".
  WriteSettings("T:\\Pictures\\", "T:\\Films\\Alien (1979)\\", 0, "folder ", "background ");
  // Snapshots of both folders, so the end can prove what changed and what did not.
  const std::map<std::string, std::string> pictures = Files(OnDisk("Pictures"));
  std::map<std::string, std::string> alien = Files(OnDisk("Films/Alien (1979)"));
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    // The existing folder.aai is recognized as the icon even though the setting ends in a blank.
    EXPECT_EQ(QPANELF.FT(*Left().Entries().Peek(RowOf(Left().Entries(), "folder", "aai"))), EntryType::FolderIcon);
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "sunset", "jpg"), "F7");
    EXPECT_EQ(AaiSize(Alien("folder.aai")), std::make_pair(640, 400));
    EXPECT_EQ(QPANELF.FT(*Right().Entries().Peek(RowOf(Right().Entries(), "folder", "aai"))), EntryType::FolderIcon);
    Press(ew::LeftPanel, "F4");
    EXPECT_TRUE(WaitFor([&] { return Text(ew::ModeButton) == "F4 - Background"; }));
    // Background mode onto the existing Background.PNG: the trimmed name matches it
    // case-insensitively, so it is overwritten and no "background .png" is made.
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "poster", "png"), "F5");
    EXPECT_TRUE(Errors().empty());
  });
  // The icon made, the background replaced under its own name, nothing else touched.
  alien["folder.aai"] = Checksum(Alien("folder.aai"));
  alien["Background.PNG"] = pictures.at("poster.png");
  EXPECT_EQ(Files(OnDisk("Films/Alien (1979)")), alien);
  EXPECT_EQ(Files(OnDisk("Pictures")), pictures);
}

TEST_F(CommandsTest, InsMarksOnlyPicturesAndMovesTheCursorDown) {
  WithPicturesAndAlien([&] {
    // Ins on ".." marks nothing but still moves the cursor on.
    PressOn(ew::LeftPanel, 1, "Ins");  // ".."
    EXPECT_FALSE(Marked(Left().Entries(), 1));
    // value is zero-based: 1 is the second row.
    EXPECT_EQ(zq::ui::Snapshot(Control(ew::LeftPanel))->value, 1);  // row 2 chosen
    // Press without a row acts on the current choice, row 2.
    Press(ew::LeftPanel, "Ins");
    Sync();
    EXPECT_TRUE(Marked(Left().Entries(), 2));
    // A second Ins on a marked row clears its mark.
    PressOn(ew::LeftPanel, 2, "Ins");
    EXPECT_FALSE(Marked(Left().Entries(), 2));
    EXPECT_EQ(QPANELF.C1(*Left().Entries().Peek(2)), -1);
  });
}

TEST_F(CommandsTest, F6WithMarksConvertsTheMarkedPicturesWithTheOptionsChosen) {
  WithPicturesAndAlien([&] {
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "beach", "bmp"), "Ins");
    // Two marks; the choice then goes to the unmarked poster.png.
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "sunset", "jpg"), "Ins");
    // The choice on an unmarked picture: still the marked ones only.
    Choose(ew::LeftPanel, RowOf(Left().Entries(), "poster", "png"));
    Press(ew::LeftPanel, "F6");
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    auto enabled = [&](int32_t control) {
      return zq::ui::Snapshot(orvid::test::ControlOf(dialog, control))->enabled;
    };
    // Gives the first cell of the chosen row, or an empty string when nothing is chosen; the range
    // check keeps a value of -1 or a stale index from reading past rows.
    auto choice = [&](int32_t control) {
      auto shown = zq::ui::Snapshot(orvid::test::ControlOf(dialog, control));
      const bool any = shown && shown->value >= 0 && static_cast<size_t>(shown->value) < shown->rows.size();
      return any ? shown->rows[shown->value].cells.front() : std::string();
    };
    // With resize mode "None", the size fields and the filter start disabled.
    EXPECT_FALSE(enabled(cw::Width));
    EXPECT_FALSE(enabled(cw::Filter));
    EXPECT_EQ(choice(cw::ResizeMode), "None");
    EXPECT_EQ(choice(cw::Filter), "Bilinear");
    zq::ui::input::Choose(orvid::test::ControlOf(dialog, cw::ResizeMode), 2);  // "Smaller"
    // Choosing a resize mode enables the size fields; the test waits for that before typing into
    // them.
    EXPECT_TRUE(WaitFor([&] { return enabled(cw::Width) && enabled(cw::KeepAspect); }));
    EXPECT_TRUE(orvid::test::Grabbed(dialog, "ConvertDialog"));
    zq::ui::input::Spun(orvid::test::ControlOf(dialog, cw::Width), "100");
    zq::ui::input::Spun(orvid::test::ControlOf(dialog, cw::Height), "100");
    zq::ui::input::Choose(orvid::test::ControlOf(dialog, cw::Filter), 1);  // "Bicubic"
    zq::ui::input::AnswerQuestion(Answer::Pressed(cw::Ok));
    Sync();
    // beach is 200 by 100 in a 100 by 100 box with the aspect kept: scale 0.5 gives 100 by 50.
    EXPECT_EQ(AaiSize(Alien("beach.aai")), std::make_pair(100, 50));
    // sunset's 640 by 400 scales to 100 by 62.5, so only the width is checked and the height is
    // left to rounding.
    EXPECT_EQ(AaiSize(Alien("sunset.aai")).first, 100);
    // The chosen but unmarked poster.png is not converted, and each converted picture loses its
    // mark.
    EXPECT_FALSE(fs::exists(Alien("poster.aai")));
    EXPECT_FALSE(Marked(Left().Entries(), RowOf(Left().Entries(), "beach", "bmp")));
    EXPECT_FALSE(Marked(Left().Entries(), RowOf(Left().Entries(), "sunset", "jpg")));
    EXPECT_NE(RowOf(Right().Entries(), "beach", "aai"), 0u);
  });
}

TEST_F(CommandsTest, TheOptionsWindowKeepsTheSourcesFormatOrCancelsAndAFailedConversionKeepsItsMark) {
  WithPicturesAndAlien([&] {
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "poster", "png"), "Ins");
    Press(ew::LeftPanel, "F6");
    ASSERT_NE(WaitForDialog(), 0u);
    // Cancel converts nothing and keeps the mark.
    zq::ui::input::AnswerQuestion(Answer::Cancelled());
    EXPECT_TRUE(WaitFor(NoDialog));
    Sync();
    EXPECT_FALSE(fs::exists(Alien("poster.aai")));
    EXPECT_TRUE(Marked(Left().Entries(), RowOf(Left().Entries(), "poster", "png")));
    Press(ew::LeftPanel, "F6");
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    // With "Convert to AAI" cleared, the picture goes across in its own format as poster.png, and
    // its mark is cleared.
    zq::ui::input::Click(orvid::test::ControlOf(dialog, cw::Aai));  // "Convert to AAI" cleared
    zq::ui::input::AnswerQuestion(Answer::Pressed(cw::Ok));

    Sync();
    EXPECT_TRUE(fs::exists(Alien("poster.png")));
    EXPECT_FALSE(Marked(Left().Entries(), RowOf(Left().Entries(), "poster", "png")));
  });
  // The film folder's "folder.jpg" is no picture inside: its conversion fails and it stays marked.
  WriteSettings("T:\\Films\\Alien (1979)\\", "T:\\Pictures\\");
  // A second run with the panels swapped, so the film folder's folder.jpg is on the left.
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "folder", "jpg"), "Ins");
    Press(ew::LeftPanel, "F6");
    ASSERT_NE(WaitForDialog(), 0u);
    zq::ui::input::AnswerQuestion(Answer::Pressed(cw::Ok));
    Sync();
    // The failed conversion reports exactly one error and keeps its mark.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Error Converting."});
    EXPECT_TRUE(Marked(Left().Entries(), RowOf(Left().Entries(), "folder", "jpg")));
  });
}

TEST_F(CommandsTest, F6OnMarkedPicturesConvertedAheadLeavesTheFilesErrorsAndMarksOfOneAfterTheOther) {
  // Pictures of three formats, two among them that do not convert.
  const char* kinds[] = {".jpg", ".png", ".bmp"};
  // Twelve pictures, p0 to p11, cycle through jpg, png and bmp, sized 300+20n by 200+10n so that
  // no two are alike.
  for (int n = 0; n < 12; ++n) MakePicture("Group/p" + std::to_string(n) + kinds[n % 3], 300 + 20 * n, 200 + 10 * n);
  // p3b.jpg and p7b.png hold a few bytes and text, not a picture: they are the two failures
  // expected among 14 marked files.
  std::ofstream(OnDisk("Group/p3b.jpg"), std::ios::binary) << "\xFF\xD8\xFF\xE0 no picture";
  std::ofstream(OnDisk("Group/p7b.png"), std::ios::binary) << "\x89PNG\r\n\x1A\n no picture";
  struct Outcome {
    std::map<std::string, std::string> files;
    std::vector<std::string> errors, marked;
  };
  // Runs the same marked F6 conversion with a given worker count into its own output folder, and
  // returns the files made, the errors and the names still marked.
  auto convert = [&](uint32_t workers, const std::string& out) {
    hostlib::SetConversionThreads(workers);
    fs::create_directories(OnDisk(out));
    WriteSettings("T:\\Group\\", "T:\\" + out + "\\");
    watcher_.Clear();
    Outcome outcome;
    RunWithMain([&] {
      ASSERT_NE(OpenExplorer(), 0u);
      Sync();
      // Ins on every row, ".." included; ".." takes no mark.
      for (uint32_t row = 1; row <= Left().Entries().Records(); ++row) PressOn(ew::LeftPanel, row, "Ins");
      Press(ew::LeftPanel, "F6");
      HWND dialog = WaitForDialog();
      ASSERT_NE(dialog, 0u);
      zq::ui::input::Choose(orvid::test::ControlOf(dialog, cw::ResizeMode), 2);  // "Smaller"
      EXPECT_TRUE(WaitFor([&] { return zq::ui::Snapshot(orvid::test::ControlOf(dialog, cw::Width))->enabled; }));
      zq::ui::input::Spun(orvid::test::ControlOf(dialog, cw::Width), "150");
      zq::ui::input::Spun(orvid::test::ControlOf(dialog, cw::Height), "150");
      zq::ui::input::AnswerQuestion(Answer::Pressed(cw::Ok));
      Sync();
      outcome.errors = Errors();
      const std::vector<std::string> names = Names(Left().Entries());
      // Rows are 1-based and names is 0-based, hence row - 1.
      for (uint32_t row = 1; row <= Left().Entries().Records(); ++row)
        if (Marked(Left().Entries(), row)) outcome.marked.push_back(names[row - 1]);
    });
    outcome.files = Files(OnDisk(out));
    return outcome;
  };
  // The same group converted with a worker count of 0 and of 8 must give equal files, errors in
  // the same order and equal marks.
  const Outcome one = convert(0, "One"), many = convert(8, "Many");
  // The worker count is set back to hardware_concurrency so later tests are not run with 8.
  hostlib::SetConversionThreads(std::thread::hardware_concurrency());
  // 14 marked pictures minus the 2 that fail leaves 12 files.
  EXPECT_EQ(one.files.size(), 12u);
  EXPECT_EQ(one.errors, (std::vector<std::string>{"Error Converting.", "Error Converting."}));
  EXPECT_EQ(one.marked, (std::vector<std::string>{"p3b.jpg", "p7b.png"}));
  EXPECT_EQ(many.files, one.files);
  EXPECT_EQ(many.errors, one.errors);
  EXPECT_EQ(many.marked, one.marked);
}

// A name typed into the new-folder window and whether a folder must result.
struct NameCase {
  std::string name;
  bool made;
};

TEST_F(CommandsTest, F8MakesAFolderOnlyFromANameThatStaysInThePanelsFolder) {
  // Plain and non-ASCII names are accepted. Path separators, a drive prefix, "." and "..", device
  // names, a trailing dot, "?", "|", "<>" and an all-blank name are refused.
  const std::vector<NameCase> cases = {
      {"New Folder", true}, {"Extras 2", true},   {"a.b", true},         {"日本語", true},
      {"..\\Escape", false}, {"a/b", false},     {"C:x", false},        {".", false},
      {"..", false},         {"CON", false},     {"nul.txt", false},    {"Notes.", false},
      {"what?", false},      {"pipe|name", false}, {"<angle>", false},  {"   ", false},
  };
  WithPicturesAndAlien([&] {
    for (const bool left : {true, false}) {
      const int32_t list = left ? ew::LeftPanel : ew::RightPanel;
      const fs::path folder = left ? Pictures("") : Alien("");
      for (const NameCase& c : cases) {
        watcher_.Clear();
        // Counts every entry under the whole test disk, so a folder made outside the panel's
        // folder, as "..\\Escape" would make, changes the count too.
        auto entries = [&] {
          return std::distance(fs::recursive_directory_iterator(Disk()), fs::recursive_directory_iterator{});
        };
        const auto before = entries();
        Choose(list, 1);
        Press(list, "F8");
        HWND dialog = WaitForDialog();
        ASSERT_NE(dialog, 0u) << c.name;
        HWND entry = orvid::test::ControlOf(dialog, fw::FolderName);
        SetWindowTextA(entry, c.name.c_str());
        Press(entry, "Enter");
        EXPECT_TRUE(WaitFor(NoDialog)) << c.name;
        Sync();
        // Blanks only: find_last_not_of gives npos, npos + 1 wraps to 0, and substr(0, 0) is
        // empty.
        const std::string trimmed = c.name.substr(0, c.name.find_last_not_of(' ') + 1);
        if (c.made) {
          EXPECT_TRUE(fs::is_directory(folder / c.name)) << c.name;
          EXPECT_NE(RowOf((left ? Left() : Right()).Entries(), c.name), 0u) << c.name;
          EXPECT_TRUE(Errors().empty()) << c.name;
          // The new folder is removed and the panel listed again with Ctrl+R, so the count and the
          // next case start from the same state.
          fs::remove(folder / c.name);
          Press(list, "Ctrl+R");
        } else if (!trimmed.empty()) {
          EXPECT_EQ(Errors().size(), 1u) << c.name;
        }
        EXPECT_EQ(entries(), before) << c.name;  // nothing made anywhere on the disk
      }
    }
    // The right side shows the path and the result in notices.
    watcher_.Clear();
    Choose(ew::RightPanel, 1);
    Press(ew::RightPanel, "F8");
    HWND dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    SetWindowTextA(orvid::test::ControlOf(dialog, fw::FolderName), "Shown");
    Press(orvid::test::ControlOf(dialog, fw::FolderName), "Enter");
    // One F8 on the right gives two notices, the full path and then the result.
    EXPECT_TRUE(WaitFor([&] { return watcher_.Notices().size() == 2; }));
    auto shown = [&](size_t n) {  // the text box's text without the line ends it starts with
      const std::string text = watcher_.Notices()[n];
      return text.substr(text.find_first_not_of("\r\n"));
    };
    EXPECT_EQ(shown(0), "T:\\Films\\Alien (1979)\\Shown");
    // The second notice, the result, reads "0" after a folder is made.
    EXPECT_EQ(shown(1), "0");
    Sync();  // the notices closed: the explorer takes keys again
    // Esc makes nothing.
    Press(ew::LeftPanel, "F8");
    dialog = WaitForDialog();
    ASSERT_NE(dialog, 0u);
    SetWindowTextA(orvid::test::ControlOf(dialog, fw::FolderName), "Never");
    // Esc closes the window without making the folder.
    Press(orvid::test::ControlOf(dialog, fw::FolderName), "Esc");
    EXPECT_TRUE(WaitFor(NoDialog));
    EXPECT_FALSE(fs::exists(Pictures("Never")));
  });
}

TEST_F(CommandsTest, DelDeletesAPictureOrTheFolderFileAtOnceWithoutConfirmation) {
  WriteSettings("T:\\Films\\Alien (1979)\\", "T:\\Pictures\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    // The folder's text file and Background.PNG go at once, with confirmDelete left at 0.
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "dune_folder", "txt"), "Del");
    EXPECT_FALSE(fs::exists(Alien("dune_folder.txt")));
    EXPECT_EQ(RowOf(Left().Entries(), "dune_folder", "txt"), 0u);
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "Background", "PNG"), "Del");
    EXPECT_FALSE(fs::exists(Alien("Background.PNG")));
    // A folder, a film and any other file stay.
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "Featurettes"), "Del");
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "Alien", "mkv"), "Del");
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "Alien", "nfo"), "Del");
    EXPECT_TRUE(fs::is_directory(Alien("Featurettes")));
    EXPECT_TRUE(fs::exists(Alien("Alien.mkv")));
    EXPECT_TRUE(fs::exists(Alien("Alien.nfo")));
    EXPECT_TRUE(NoDialog());
  });
}

TEST_F(CommandsTest, DelAsksWhenSetToAndAlwaysForMarkedEntries) {
  WithPicturesAndAlien(
      [&] {
        Choose(ew::LeftPanel, RowOf(Left().Entries(), "poster", "png"));
        Press(ew::LeftPanel, "Del");
        ASSERT_NE(WaitForDialog(), 0u);
        // Cancel keeps the file; a second Del then asks again, and Ok deletes it and removes its
        // row.
        zq::ui::input::AnswerQuestion(Answer::Pressed(dw::Cancel));
        Sync();
        EXPECT_TRUE(fs::exists(Pictures("poster.png")));
        Press(ew::LeftPanel, "Del");
        ASSERT_NE(WaitForDialog(), 0u);
        zq::ui::input::AnswerQuestion(Answer::Pressed(dw::Ok));
        Sync();
        EXPECT_FALSE(fs::exists(Pictures("poster.png")));
        EXPECT_EQ(RowOf(Left().Entries(), "poster", "png"), 0u);
        // Marked entries: one question, every marked picture deleted.
        PressOn(ew::LeftPanel, RowOf(Left().Entries(), "beach", "bmp"), "Ins");
        PressOn(ew::LeftPanel, RowOf(Left().Entries(), "sunset", "jpg"), "Ins");
        Press(ew::LeftPanel, "Del");
        ASSERT_NE(WaitForDialog(), 0u);
        zq::ui::input::AnswerQuestion(Answer::Pressed(dw::Ok));
        Sync();
        EXPECT_FALSE(fs::exists(Pictures("beach.bmp")));
        EXPECT_FALSE(fs::exists(Pictures("sunset.jpg")));
        EXPECT_TRUE(fs::exists(Pictures("folder.aai")));
        EXPECT_EQ(Names(Left().Entries()), (std::vector<std::string>{"..", "folder.aai"}));
      },
      1);
}

TEST_F(CommandsTest, DelRemovesALinkAsALinkAndAFailedDeletionKeepsTheEntry) {
  // A file link to sunset.jpg and a folder link to Locked, which is also the right panel.
  fs::create_symlink(Pictures("sunset.jpg"), Pictures("linked.jpg"));
  fs::create_directories(OnDisk("Locked"));
  fs::copy_file(Pictures("poster.png"), OnDisk("Locked/kept.png"));
  fs::create_directory_symlink(OnDisk("Locked"), Pictures("Linked Folder"));
  WriteSettings("T:\\Pictures\\", "T:\\Locked\\");
  RunWithMain([&] {
    ASSERT_NE(OpenExplorer(), 0u);
    Sync();
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "linked", "jpg"), "Del");
    // symlink_status is used because exists on the path alone would follow the link to sunset.jpg.
    EXPECT_FALSE(fs::exists(fs::symlink_status(Pictures("linked.jpg"))));
    EXPECT_TRUE(fs::exists(Pictures("sunset.jpg")));
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "Linked Folder"), "Del");
    // Del on the folder link leaves both the link and the target's content.
    EXPECT_TRUE(fs::is_symlink(Pictures("Linked Folder")));
    EXPECT_TRUE(fs::exists(OnDisk("Locked/kept.png")));
    // A file that became a folder with content since the listing cannot be deleted: the error
    // is reported and the entry stays.
    fs::remove(OnDisk("Locked/kept.png"));
    fs::create_directories(OnDisk("Locked/kept.png/inside"));
    // kept.png is now a folder with content, so the deletion fails, reports one error, and the row
    // stays.
    PressOn(ew::RightPanel, RowOf(Right().Entries(), "kept", "png"), "Del");
    EXPECT_TRUE(WaitFor([&] { return Errors().size() == 1; }));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Error Deleting."});
    EXPECT_TRUE(fs::is_directory(OnDisk("Locked/kept.png/inside")));
    EXPECT_NE(RowOf(Right().Entries(), "kept", "png"), 0u);
  });
}

TEST_F(CommandsTest, ClosingTheMainWindowEndsAGroupCommandBetweenEntries) {
  WithPicturesAndAlien([&] {
    for (const char* name : {"beach", "poster", "sunset"}) {
      Choose(ew::LeftPanel, RowOf(Left().Entries(), name));
      Press(ew::LeftPanel, "Ins");
    }
    Sync();
    Press(ew::LeftPanel, "Del");
    ASSERT_NE(WaitForDialog(), 0u);
    // The close request comes while the delete question is open; ABORTALL is waited for before the
    // question is answered.
    zq::ui::input::CloseRequest(main_);
    EXPECT_TRUE(WaitFor([] { return ABORTALL != 0; }));
    // Ok after the close: the run must end without deleting every marked picture.
    zq::ui::input::AnswerQuestion(Answer::Pressed(dw::Ok));
    EXPECT_TRUE(WaitFor([] { return !EXPRUNNING; }));
    int left = 0;
    for (const char* name : {"beach.bmp", "poster.png", "sunset.jpg"}) left += fs::exists(Pictures(name)) ? 1 : 0;
    EXPECT_GE(left, 2);  // at most the entry under way when the close came
  });
}

TEST_F(CommandsTest, ClosingTheMainWindowCancelsTheOptionsWindowAndNothingIsConverted) {
  WithPicturesAndAlien([&] {
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "beach", "bmp"), "Ins");
    PressOn(ew::LeftPanel, RowOf(Left().Entries(), "poster", "png"), "Ins");
    Press(ew::LeftPanel, "F6");
    ASSERT_NE(WaitForDialog(), 0u);
    // The close request while the options window is open: the window goes away, the command ends,
    // and neither marked picture is converted.
    zq::ui::input::CloseRequest(main_);
    EXPECT_TRUE(WaitFor(NoDialog));  // closed at its next timer tick
    EXPECT_TRUE(WaitFor([] { return !EXPRUNNING; }));
    EXPECT_FALSE(fs::exists(Alien("beach.aai")));
    EXPECT_FALSE(fs::exists(Alien("poster.aai")));
  });
}

}  // namespace
