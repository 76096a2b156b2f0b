// The settings window, driven through the window model's input as a user would: every setting
// shown and kept when untouched, edits of each kind of control, the three tables edited in
// place, the tabs, OK against the close box, the program's close, one window at a time, and
// the values written at the program's close.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DialogAnswers.h"
#include "app/IniFile.h"
#include "app/SettingsWindow.h"
#include "app/State.h"
#include "orvid/controlnumbers.h"
#include "zqplatform/uiinput.h"
#include "zqplatform/uimodel.h"
#include "zqtest/FileBytes.h"
#include "zqtest/ScratchFolder.h"

namespace {

namespace sw = orvid::res::Settings;
namespace input = zq::ui::input;
using orvid::test::ControlOf;
using orvid::test::WaitFor;

// The caption that WaitForWindow looks for, and that the second-call test counts among top-level
// windows, so a change to the window's caption must be made here as well.
constexpr const char* kTitle = "Settings - V2.191 - Orvid, the media disk maker";

// Picks the view by the queue's address: AEXTENSIONS gets AEXTF and any other queue gets VEXTF.
// The buffer is cleared first so fields not set here are not carried over from the previous
// record.
void AddExtension(zq::rt::Queue& q, const char* ext, const char* cover, int no) {
  q.ClearBuffer();
  const EXTFIELDS& EXTF = &q == &AEXTENSIONS ? AEXTF : VEXTF;
  EXTF.EXT.Set(q.Buffer(), ext);
  EXTF.COVER.Set(q.Buffer(), cover);
  EXTF.NOMEDIAURL.Set(q.Buffer(), no);
  q.Add();
}

// Settings as the program writes them, some beyond the narrow ranges a form might offer.
void StoredSettings() {
  // Resetting first leaves the records added below as the only ones, so the video list shows
  // exactly 2 rows and the no-scan table has 1 folder.
  RESETSTATE();
  ST.Change([&](SETTINGSGROUP& st) {
    // Positional, in field order: the first test reads this back as ALLIGN "Bot", DX -5, DY 12,
    // SCALE 1.25, TEXTBOT -4 and FSIZE "small". CATBG reads as X 0, Y 0, W 1920, H 1080, ACT 1.
    st.CAT1 = {"Bot", -5, 12, 1.25, 6, 3, 10, 20, -4, "small"};
    st.CAT2 = {"Center", 0, 0, 1, 5, 2, 10, 10, 0, "Normal"};
    st.CATBG = {0, 0, 1920, 1080, 1};
    st.ACR = {"folder", ResizeMode::Smaller, 1, PictureFilter::Bicubic, 400, 600};
    st.ABR.NAME = "fanart";
    st.ABR.RESIZE = ResizeMode::Both;
    st.ABR.KEEPAR = 1;
    st.ABR.FILTER = PictureFilter::Fast;
    st.ABR.WIDTH = 1920;
    st.ABR.HEIGHT = 1080;
    st.ABR.DFW = 1920;
    st.ABR.DFH = 1080;
    st.EXPFONTSIZE = 10;
    st.CONFIRMDELETE = 1;
    st.RESIZEIMAGE = ResizeMode::Smaller;
    st.STRIPALPHA = 1;
    st.BACKGROUND = 2;
  });
  // The table test expects a third video row after its insert, so it relies on these two being
  // present.
  AddExtension(VEXTENSIONS, "MKV", "MKV", 0);
  AddExtension(VEXTENSIONS, "M2TS", "BLURAY", 1);
  AddExtension(AEXTENSIONS, "MP3", "", 0);
  // The only folder not to scan, so deleting row 0 in the table test leaves QNOSCAN empty.
  QNOSCANF.FNAME.Set(QNOSCAN.Buffer(), "$RECYCLE.BIN");
  QNOSCAN.Add();
}

// SETTINGS on a thread of its own, as the main window or the explorer runs it.
class Open {
 public:
  // The window is found by its caption because SETTINGS does not return until its window ends.
  // Every test checks the handle against 0 before using it.
  Open() : thread_([] { SETTINGS(); }) { window_ = orvid::test::WaitForWindow(kTitle); }
  // If an ASSERT fails before Ok or CloseBox, the thread is still running. The window is asked to
  // close unless it is already gone, then the thread is joined, so std::thread is never destroyed
  // while joinable, which would call std::terminate. After Ok or CloseBox the thread has already
  // been joined and nothing more happens.
  ~Open() {
    if (thread_.joinable()) {
      if (!Closed()) input::CloseRequest(window_);
      thread_.join();
    }
  }
  HWND Window() const { return window_; }
  HWND Control(int32_t number) const { return ControlOf(window_, number); }
  // The accessors below turn a missing snapshot into an empty text, the value -99 or "not
  // visible", so a missing control fails its comparison instead of being dereferenced.
  std::optional<zq::ui::WindowState> State(int32_t number) const { return zq::ui::Snapshot(Control(number)); }
  std::string Text(int32_t number) const {
    auto s = State(number);
    return s ? s->text : std::string();
  }
  int32_t Value(int32_t number) const {
    auto s = State(number);
    return s ? s->value : -99;
  }
  bool Visible(int32_t number) const {
    auto s = State(number);
    return s && s->visible;
  }
  // The shown choice of a drop list.
  std::string Choice(int32_t number) const {
    auto s = State(number);
    // A value of -1 or past the last row reads as an empty choice. This is how a stored value that
    // matches no entry in the list shows.
    if (!s || s->value < 0 || static_cast<size_t>(s->value) >= s->rows.size()) return {};
    return s->rows[s->value].cells.front();
  }
  // Chooses a tab and waits until the window shows its controls: shown among them, and then
  // the rest, which the window shows in the same turn of its loop.
  void Tab(int32_t tab, int32_t shown) {
    // The tests number tabs from 1, while the sheet's choice counts from 0.
    input::Choose(Control(sw::Sheet), tab - 1);
    EXPECT_TRUE(WaitFor([&] { return Visible(shown); })) << "tab " << tab;
    Settle();
  }
  // Lets the window's loop handle what was put on its queue.
  void Settle() const { SendMessage(window_, WM_NULL, 0, 0); }
  // A destroyed window has no snapshot, so a missing snapshot means the window has closed.
  bool Closed() const { return !zq::ui::Snapshot(window_); }
  // Ends the window and waits for SETTINGS to return.
  void Ok() {
    // Joining means SETTINGS has returned before the block ends, so ST already holds what OK
    // accepted when the test reads it.
    input::Click(Control(sw::OkButton));
    thread_.join();
  }
  void CloseBox() {
    // Like Ok, but through a close request, which the close-box test shows keeps less than OK
    // does.
    input::CloseRequest(window_);
    thread_.join();
  }

 private:
  std::thread thread_;
  HWND window_ = 0;
};

class Settings : public ::testing::Test {
 protected:
  // Each test starts from StoredSettings. TearDown resets again so no queue, flag or setting
  // carries over to the next test.
  void SetUp() override { StoredSettings(); }
  void TearDown() override { RESETSTATE(); }
};

TEST_F(Settings, ShowsEverySettingAndAnUntouchedOkKeepsEachValueAsItWas) {
  // Taken before the window opens, to check that an untouched CAT2 alignment is written back
  // unchanged.
  SETTINGSGROUP before = ST.Get();
  {
    Open s;
    ASSERT_NE(s.Window(), 0u);
    EXPECT_EQ(s.Choice(sw::Cat1Allign), "Bottom");  // "Bot" reads as "Bottom"
    EXPECT_EQ(s.Text(sw::Cat1DX), "0");  // a stored -5, below the box's range
    EXPECT_EQ(s.Text(sw::Cat1DY), "12");
    EXPECT_EQ(s.Text(sw::Cat1TextBot), "0");
    EXPECT_EQ(s.Choice(sw::Cat1FSize), "Small");
    EXPECT_EQ(s.Choice(sw::Cat2Allign), "Center");
    EXPECT_EQ(s.Choice(sw::Cat2FSize), "Normal");
    EXPECT_EQ(s.Text(sw::CatBgW), "1920");
    EXPECT_EQ(s.Text(sw::CatBgH), "1080");
    EXPECT_EQ(s.Value(sw::CatBgAct), 1);
    EXPECT_EQ(s.Text(sw::IconName), "folder");
    EXPECT_EQ(s.Choice(sw::IconResize), "Smaller");
    EXPECT_EQ(s.Choice(sw::IconFilter), "Bicubic");
    EXPECT_EQ(s.Text(sw::IconWidth), "400");
    EXPECT_EQ(s.Text(sw::BackName), "fanart");
    EXPECT_EQ(s.Choice(sw::BackFilter), "Fast");
    EXPECT_EQ(s.Text(sw::BackW), "1920");
    EXPECT_EQ(s.Text(sw::FontSize), "10");
    EXPECT_EQ(s.Choice(sw::ViewResize), "Smaller");  // a stored 6
    EXPECT_EQ(s.Value(sw::DunePrime), 1);
    EXPECT_EQ(s.Value(sw::DuneCenter), 0);
    ASSERT_TRUE(s.State(sw::VideoList));
    EXPECT_EQ(s.State(sw::VideoList)->rows.size(), 2u);
    EXPECT_TRUE(orvid::test::Grabbed(s.Window(), "Settings-catalog"));
    s.Ok();
  }
  // Every value comes back exactly as stored, including those the controls showed differently:
  // "Bot" shown as "Bottom", DX -5 and TEXTBOT -4 shown as 0, and "small" shown as "Small".
  EXPECT_EQ(ST.Get().CAT1.ALLIGN, "Bot");
  EXPECT_EQ(ST.Get().CAT1.DX, -5);
  EXPECT_EQ(ST.Get().CAT1.SCALE, 1.25);  // not rounded to the spin box's step
  EXPECT_EQ(ST.Get().CAT1.TEXTBOT, -4);
  EXPECT_EQ(ST.Get().CAT1.FSIZE, "small");
  EXPECT_EQ(ST.Get().CATBG.W, 1920);
  EXPECT_EQ(ST.Get().CATBG.H, 1080);
  EXPECT_EQ(ST.Get().ABR.DFW, 1920);
  EXPECT_EQ(ST.Get().ABR.WIDTH, 1920);
  EXPECT_EQ(ST.Get().ACR.NAME, "folder");
  EXPECT_EQ(ST.Get().EXPFONTSIZE, 10);
  EXPECT_EQ(ST.Get().RESIZEIMAGE, ResizeMode::Smaller);
  EXPECT_EQ(ST.Get().BACKGROUND, 2);
  EXPECT_EQ(ST.Get().CAT2.ALLIGN, before.CAT2.ALLIGN);
  EXPECT_EQ(VEXTENSIONS.Records(), 2u);
}

TEST_F(Settings, EditsOfEveryKindReachTheSettings) {
  {
    Open s;
    ASSERT_NE(s.Window(), 0u);
    // One edit of each kind: list choices by index, spin boxes by text, check boxes by click, and
    // a text box set directly. Index 0 of the alignment list is expected back as "Top", and index
    // 3 of ViewResize as Both.
    input::Choose(s.Control(sw::Cat1Allign), 0);
    input::Spun(s.Control(sw::Cat1Cols), "8");
    input::Spun(s.Control(sw::Cat2Scale), "2.3");
    // CatBgAct was stored as 1, so one click gives the 0 expected below.
    input::Click(s.Control(sw::CatBgAct));
    s.Tab(2, sw::VideoList);
    // The text is written straight into the control's state rather than typed, and OK still reads
    // it into ACR.NAME.
    zq::ui::Update(s.Control(sw::IconName), [](zq::ui::WindowState& st) { st.text = "poster"; });
    input::Choose(s.Control(sw::BackResize), 0);
    input::Spun(s.Control(sw::BackHeight), "720");
    input::Click(s.Control(sw::DeleteAfterConvert));
    s.Tab(3, sw::FontSize);
    input::Spun(s.Control(sw::FontSize), "12");
    input::Click(s.Control(sw::ConfirmDelete));
    input::Choose(s.Control(sw::ViewResize), 3);
    s.Tab(4, sw::DuneCenter);
    // BACKGROUND was stored as 2, and clicking DuneCenter is expected to make it 1.
    input::Click(s.Control(sw::DuneCenter));
    // Settling ensures the click has been handled before the window's image is taken and OK is
    // clicked.
    s.Settle();
    EXPECT_TRUE(orvid::test::Grabbed(s.Window(), "Settings-misc"));
    s.Ok();
  }
  EXPECT_EQ(ST.Get().CAT1.ALLIGN, "Top");
  EXPECT_EQ(ST.Get().CAT1.COLS, 8);
  EXPECT_DOUBLE_EQ(ST.Get().CAT2.SCALE, 2.3);
  EXPECT_EQ(ST.Get().CATBG.ACT, 0);
  EXPECT_EQ(ST.Get().ACR.NAME, "poster");
  EXPECT_EQ(ST.Get().ABR.RESIZE, ResizeMode::None);
  EXPECT_EQ(ST.Get().ABR.HEIGHT, 720);
  EXPECT_EQ(ST.Get().DELAC, 1);
  EXPECT_EQ(ST.Get().EXPFONTSIZE, 12);
  EXPECT_EQ(ST.Get().CONFIRMDELETE, 0);
  EXPECT_EQ(ST.Get().RESIZEIMAGE, ResizeMode::Both);
  EXPECT_EQ(ST.Get().BACKGROUND, 1);
  // Untouched neighbours stay.
  EXPECT_EQ(ST.Get().CAT1.DX, -5);
  EXPECT_EQ(ST.Get().ABR.WIDTH, 1920);
}

TEST_F(Settings, AChoiceOutsideTheListShowsNoneAndTheFirstChoicePickedIsKept) {
  // Neither value is among its list's choices, so both lists show an empty choice.
  ST.Change([&](SETTINGSGROUP& st) {
    st.CAT1.ALLIGN = "";
    st.CAT1.FSIZE = "Large";
  });
  // Both passes start from the same stored values, because the first pass's untouched OK keeps
  // them. The values checked after the loop therefore come from the second pass's picks at index
  // 0: "Top" and "Normal".
  for (bool pick : {false, true}) {
    Open s;
    ASSERT_NE(s.Window(), 0u);
    EXPECT_EQ(s.Choice(sw::Cat1Allign), "");
    EXPECT_EQ(s.Choice(sw::Cat1FSize), "");
    if (pick) {
      input::Choose(s.Control(sw::Cat1Allign), 0);
      input::Choose(s.Control(sw::Cat1FSize), 0);
    }
    s.Ok();
    if (!pick) {  // untouched, they stay as they were
      EXPECT_EQ(ST.Get().CAT1.ALLIGN, "");
      EXPECT_EQ(ST.Get().CAT1.FSIZE, "Large");
    }
  }
  EXPECT_EQ(ST.Get().CAT1.ALLIGN, "Top");
  EXPECT_EQ(ST.Get().CAT1.FSIZE, "Normal");
}

// A picture rule holds one of its values, a missing key its first: its lists show the value the
// conversions use.
TEST_F(Settings, APictureRuleOfAMissingKeyShowsTheValuesTheConversionsUse) {
  // Only the icon rule is replaced. The back rule keeps the Both that StoredSettings gave it,
  // which is what BackResize shows.
  ST.Change([&](SETTINGSGROUP& st) { st.ACR = PICTURERULE{}; });
  Open s;
  ASSERT_NE(s.Window(), 0u);
  s.Tab(2, sw::IconResize);
  EXPECT_EQ(s.Choice(sw::IconResize), "None");
  EXPECT_EQ(s.Choice(sw::IconFilter), "Fast");
  EXPECT_EQ(s.Choice(sw::BackResize), "Both");
  s.Ok();
}

// Each number box with its range, and a stored value outside it: the box shows the nearest
// value it offers, and the stored value stays until the user changes that box.
TEST_F(Settings, SpinBoxesOfferTheirRangesAndAStoredValueOutsideOneStaysUntilItsBoxIsChanged) {
  // field returns a reference into the settings, so one entry both stores its out-of-range value
  // and reads it back.
  struct Case {
    int32_t control;
    int32_t tab;
    int32_t low, high;
    int16_t& (*field)(SETTINGSGROUP&);
    int16_t stored;
  };
  const Case cases[] = {
      {sw::Cat1DX, 1, 0, 99, [](SETTINGSGROUP& s) -> int16_t& { return s.CAT1.DX; }, -5},
      {sw::Cat1DY, 1, 0, 99, [](SETTINGSGROUP& s) -> int16_t& { return s.CAT1.DY; }, 150},
      {sw::Cat2DX, 1, 0, 99, [](SETTINGSGROUP& s) -> int16_t& { return s.CAT2.DX; }, 300},
      {sw::Cat2DY, 1, 0, 99, [](SETTINGSGROUP& s) -> int16_t& { return s.CAT2.DY; }, -40},
      {sw::Cat1Cols, 1, 0, 99, [](SETTINGSGROUP& s) -> int16_t& { return s.CAT1.COLS; }, 120},
      {sw::Cat1Bot, 1, 0, 99, [](SETTINGSGROUP& s) -> int16_t& { return s.CAT1.BOT; }, 100},
      {sw::Cat1TextBot, 1, 0, 99, [](SETTINGSGROUP& s) -> int16_t& { return s.CAT1.TEXTBOT; }, -4},
      {sw::Cat2TextBot, 1, 0, 99, [](SETTINGSGROUP& s) -> int16_t& { return s.CAT2.TEXTBOT; }, 200},
      {sw::CatBgX, 1, 0, 1900, [](SETTINGSGROUP& s) -> int16_t& { return s.CATBG.X; }, 1920},
      {sw::CatBgY, 1, 0, 1060, [](SETTINGSGROUP& s) -> int16_t& { return s.CATBG.Y; }, 1080},
      {sw::CatBgW, 1, 20, 1920, [](SETTINGSGROUP& s) -> int16_t& { return s.CATBG.W; }, 10},
      {sw::CatBgH, 1, 20, 1080, [](SETTINGSGROUP& s) -> int16_t& { return s.CATBG.H; }, 2160},
      {sw::BackX, 2, 0, 1900, [](SETTINGSGROUP& s) -> int16_t& { return s.ABR.DFX; }, 1910},
      {sw::BackY, 2, 0, 1060, [](SETTINGSGROUP& s) -> int16_t& { return s.ABR.DFY; }, 1070},
      {sw::BackW, 2, 20, 1920, [](SETTINGSGROUP& s) -> int16_t& { return s.ABR.DFW; }, 3840},
      {sw::BackH, 2, 20, 1080, [](SETTINGSGROUP& s) -> int16_t& { return s.ABR.DFH; }, 0},
  };
  // All the out-of-range values are stored in a single Change before the window opens.
  ST.Change([&](SETTINGSGROUP& st) {
    for (const Case& c : cases) c.field(st) = c.stored;
  });
  {
    Open s;
    ASSERT_NE(s.Window(), 0u);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.control);
      // The tab-2 cases come last, so once that tab is chosen it stays chosen. Choosing it again
      // for each tab-2 case only waits for BackX to be visible.
      if (c.tab == 2) s.Tab(2, sw::BackX);
      auto shown = s.State(c.control);
      ASSERT_TRUE(shown);
      EXPECT_EQ(shown->low, c.low);
      EXPECT_EQ(shown->high, c.high);
      // Clamped into the box's range: Cat1DX stored as -5 in 0..99 shows "0", CatBgW stored as 10
      // in 20..1920 shows "20", and CatBgH stored as 2160 shows "1080".
      EXPECT_EQ(s.Text(c.control), std::to_string(std::clamp<int32_t>(c.stored, c.low, c.high)));
    }
    s.Ok();
  }
  // After the untouched OK, every field still holds its out-of-range value, not the clamped one it
  // showed.
  for (const Case& c : cases) {
    SETTINGSGROUP st = ST.Get();
    EXPECT_EQ(c.field(st), c.stored) << c.control;
  }
  // A box the user changes takes the value, no further than its range; the others stay.
  {
    Open s;
    ASSERT_NE(s.Window(), 0u);
    input::Spun(s.Control(sw::Cat1DY), "50");
    input::Spun(s.Control(sw::CatBgX), "1850");
    // 150 is past this box's top, and the value is expected to be kept as 99.
    input::Spun(s.Control(sw::Cat2Cols), "150");
    s.Ok();
  }
  SETTINGSGROUP after = ST.Get();
  EXPECT_EQ(after.CAT1.DY, 50);
  EXPECT_EQ(after.CATBG.X, 1850);
  EXPECT_EQ(after.CAT2.COLS, 99);
  for (const Case& c : cases) {
    // Cat2Cols is not among the cases, so only the two changed boxes need to be skipped.
    if (c.control != sw::Cat1DY && c.control != sw::CatBgX) {
      EXPECT_EQ(c.field(after), c.stored) << c.control;
    }
  }
}

TEST_F(Settings, TabsShowTheirOwnControls) {
  Open s;
  ASSERT_NE(s.Window(), 0u);
  EXPECT_TRUE(s.Visible(sw::Cat1DX));
  // The first tab is shown when the window opens, so these checks need no Tab call.
  EXPECT_FALSE(s.Visible(sw::VideoList));
  s.Tab(2, sw::VideoList);
  EXPECT_FALSE(s.Visible(sw::Cat1DX));
  EXPECT_TRUE(s.Visible(sw::VideoList));
  EXPECT_TRUE(s.Visible(sw::NoScanList));
  EXPECT_TRUE(s.Visible(sw::BackX));
  EXPECT_FALSE(s.Visible(sw::FontSize));
  EXPECT_TRUE(orvid::test::Grabbed(s.Window(), "Settings-processing"));
  s.Tab(3, sw::FontSize);
  EXPECT_TRUE(s.Visible(sw::FontSize));
  EXPECT_TRUE(s.Visible(sw::StripAlpha));
  EXPECT_FALSE(s.Visible(sw::VideoList));
  EXPECT_TRUE(orvid::test::Grabbed(s.Window(), "Settings-explorer"));
  s.Tab(4, sw::DuneCenter);
  EXPECT_TRUE(s.Visible(sw::DuneCenter));
  EXPECT_FALSE(s.Visible(sw::FontSize));
  EXPECT_TRUE(s.Visible(sw::OkButton));
}

TEST_F(Settings, TheTablesAreEditedInPlace) {
  {
    Open s;
    ASSERT_NE(s.Window(), 0u);
    s.Tab(2, sw::VideoList);
    HWND video = s.Control(sw::VideoList);
    // Selecting a row first gives the insert its list. The insert opens a control numbered 999 for
    // the new row's text, which the test waits for.
    input::ListPress(video, 1, 0);
    input::KeyPress(video, VK_INSERT);
    ASSERT_TRUE(WaitFor([&] { return s.Control(999) != 0; }));
    zq::ui::Update(s.Control(999), [](zq::ui::WindowState& st) { st.text = "webm"; });
    // Return ends the edit. The record count reaching 3 while the window is still open shows the
    // row is added at once, not at OK.
    input::KeyPress(s.Control(999), VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return VEXTENSIONS.Records() == 3; }));
    // The folder not to scan goes.
    HWND folders = s.Control(sw::NoScanList);
    input::ListPress(folders, 0, 0);
    input::KeyPress(folders, VK_DELETE);
    ASSERT_TRUE(WaitFor([&] { return QNOSCAN.Records() == 0; }));
    EXPECT_TRUE(orvid::test::Grabbed(s.Window(), "Settings-tables"));
    s.Ok();
  }
  bool found = false;
  // Peek numbers records from 1. The "webm" typed above is expected to be stored upper-cased.
  for (uint32_t n = 1; n <= VEXTENSIONS.Records(); ++n) found |= VEXTF.EXT(*VEXTENSIONS.Peek(n)) == "WEBM";
  EXPECT_TRUE(found) << "the new extension in upper case";
}

TEST_F(Settings, CheckValuesMapsTheExplorerOptions) {
  // RESIZEIMAGE is first set to a different mode, so the check can pass only if R$CHECKVALUES
  // wrote the mode it was given.
  for (ResizeMode mode : {ResizeMode::Bigger, ResizeMode::Smaller, ResizeMode::Both, ResizeMode::None}) {
    const ResizeMode other = mode == ResizeMode::None ? ResizeMode::Both : ResizeMode::None;
    ST.Change([&](SETTINGSGROUP& st) { st.RESIZEIMAGE = other; });
    R$CHECKVALUES(mode);
    EXPECT_EQ(ST.Get().RESIZEIMAGE, mode) << static_cast<int>(mode);
  }
  // A stored 0 stays 0, and any nonzero value, whether 1, 5 or 255, is expected to become 1.
  for (auto [stored, mapped] : {std::pair<uint8_t, uint8_t>{0, 0}, {1, 1}, {5, 1}, {255, 1}}) {
    ST.Change([&](SETTINGSGROUP& st) { st.STRIPALPHA = stored; });
    R$CHECKVALUES(ResizeMode::None);
    EXPECT_EQ(ST.Get().STRIPALPHA, mapped);
  }
}

TEST_F(Settings, TheCloseBoxKeepsWhatWasAcceptedWithoutMappingTheExplorerOptions) {
  // CheckValues would turn 3 into 1, so 3 surviving the close box shows that this path does not
  // run the mapping.
  ST.Change([&](SETTINGSGROUP& st) { st.STRIPALPHA = 3; });
  {
    Open s;
    ASSERT_NE(s.Window(), 0u);
    input::Click(s.Control(sw::CatBgAct));
    input::Choose(s.Control(sw::ViewResize), 3);
    s.Settle();
    s.CloseBox();
  }
  // The check-box edit is kept, while the explorer's resize choice is not, and RESIZEIMAGE stays
  // at the stored Smaller.
  EXPECT_EQ(ST.Get().CATBG.ACT, 0);
  EXPECT_EQ(ST.Get().RESIZEIMAGE, ResizeMode::Smaller);
  EXPECT_EQ(ST.Get().STRIPALPHA, 3);
}

TEST_F(Settings, TheProgramsCloseEndsTheWindowAtItsNextTimerTick) {
  Open s;
  ASSERT_NE(s.Window(), 0u);
  // Only the shared flag is set, with no input to the window. Open's destructor then finds the
  // window closed and just joins.
  ABORTALL = 1;
  EXPECT_TRUE(WaitFor([&] { return s.Closed(); }));
}

TEST_F(Settings, ASecondCallBringsTheOpenWindowToTheFrontAndReturns) {
  Open s;
  ASSERT_NE(s.Window(), 0u);
  // Runs while the first window is open. The join would hang if this call opened a second window
  // and waited on it.
  std::thread second([] { SETTINGS(); });
  second.join();  // returns at once
  size_t shown = 0;
  // Top-level windows with this caption are counted, and only visible ones count.
  for (HWND h : zq::ui::Children(0)) {
    auto st = zq::ui::Snapshot(h);
    if (st && st->visible && st->text == kTitle) ++shown;
  }
  EXPECT_EQ(shown, 1u);
  EXPECT_EQ(GetForegroundWindow(), s.Window());
}

TEST_F(Settings, EditsReachTheSettingsFileAndTheDataFilesAtTheProgramsClose) {
  zqtest::ScratchFolder folder("orvid-settings");
  // The trailing slash matters because the file names are appended to INIPATH: Orvid.INI and
  // VExtensions.dat are expected in this folder.
  INIPATH = folder.path().string() + "/";
  {
    Open s;
    ASSERT_NE(s.Window(), 0u);
    input::Spun(s.Control(sw::CatBgX), "40");
    s.Tab(3, sw::FontSize);
    input::Spun(s.Control(sw::FontSize), "14");
    s.Ok();
  }
  {
    orvid::test::DialogWatcher watcher;
    PUTINI();
    EXPECT_TRUE(watcher.Errors().empty());
  }
  const std::string text = zqtest::FileBytes(folder.path() / "Orvid.INI");
  // X is now 40, while W 1920, H 1080 and ACT 1 stay as stored. Each line ends in CRLF, and the
  // untouched Smaller mode is written as Resize=6.
  EXPECT_NE(text.find("CatBkGrnd=40|0|1920|1080|1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ExpFontSize=14\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Resize=6\r\n"), std::string::npos) << text;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "VExtensions.dat"));
  EXPECT_GT(std::filesystem::file_size(folder.path() / "VExtensions.dat"), 0u);
}

// The explorer's resize mode has one form: a start, the window's OK and the next start give
// the mode the file stored, in either of the forms earlier versions wrote, and a save writes
// one text for it.
TEST_F(Settings, TheExplorersResizeModeIsOneValueThroughAStartTheWindowsOkAndTheNextStart) {
  zqtest::ScratchFolder folder("orvid-settings");
  // start resets everything and reads the folder's file, and save writes the files and returns the
  // settings file's bytes.
  const auto start = [&] {
    RESETSTATE();
    INIPATH = folder.path().string() + "/";
    orvid::test::DialogWatcher watcher;  // answers the data files' reports on a first start
    GETINI();
  };
  const auto save = [&] {
    orvid::test::DialogWatcher watcher;
    PUTINI();
    return zqtest::FileBytes(folder.path() / "Orvid.INI");
  };
  struct Case {
    const char* stored;
    ResizeMode mode;
    const char* shown;
    const char* written;
  };
  const Case cases[] = {{"0", ResizeMode::None, "None", "Resize=0\r\n"},
                        {"4", ResizeMode::None, "None", "Resize=0\r\n"},
                        {"2", ResizeMode::Smaller, "Smaller", "Resize=6\r\n"},
                        {"6", ResizeMode::Smaller, "Smaller", "Resize=6\r\n"},
                        {"5", ResizeMode::Bigger, "Bigger", "Resize=5\r\n"},
                        {"7", ResizeMode::Both, "Both", "Resize=7\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Emptied before each case so the next start reads only the file written below and no data
    // files from the previous case's save.
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(e.path());
    // Only the EXPLORER section's Resize key is present, so every other setting takes what GETINI
    // gives a missing key.
    std::ofstream(folder.path() / "Orvid.INI") << "[EXPLORER]\r\nResize=" << c.stored << "\r\n";
    start();
    EXPECT_EQ(ST.Get().RESIZEIMAGE, c.mode);
    {
      Open s;
      ASSERT_NE(s.Window(), 0u);
      EXPECT_EQ(s.Choice(sw::ViewResize), c.shown);
      s.Ok();
    }
    EXPECT_EQ(ST.Get().RESIZEIMAGE, c.mode);
    const std::string written = save();
    // Two stored texts can read as the same mode, as "0" and "4" both read as None, but a save
    // writes only one form for each mode.
    EXPECT_NE(written.find(c.written), std::string::npos) << written;
    start();
    EXPECT_EQ(ST.Get().RESIZEIMAGE, c.mode);
    // Starting from what was saved and saving again must give the same bytes.
    EXPECT_EQ(save(), written);
  }
}

}  // namespace
