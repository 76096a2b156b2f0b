// The model's windows, controls, input, menus, icons and tray with the null presenter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "zqplatform/msgbox.h"
#include "zqplatform/uiinput.h"
#include "zqplatform/uimodel.h"

// These tests run on the model alone.
const bool kNullPresenter = zq::ui::UsePresenter("null");

namespace {

namespace input = zq::ui::input;
using zq::ui::Kind;

// Removes and dispatches every queued message and returns them in queue order; tests drain before
// acting so the messages counted afterwards are only those the action caused.
std::vector<MSG> Drain() {
  std::vector<MSG> out;
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    out.push_back(m);
    DispatchMessage(&m);
  }
  return out;
}

// A top-level window of class "top" at 0,0 sized 200 by 100, visible by default and destroyed when
// the object leaves scope.
struct Top {
  explicit Top(uint32_t style = WS_OVERLAPPEDWINDOW | WS_VISIBLE)
      : hwnd(CreateWindowExA(0, "top", style, 0, 0, 200, 100, 0, 0, nullptr)) {}
  ~Top() { DestroyWindow(hwnd); }
  HWND hwnd;
};

// The namespace-scope kNullPresenter is initialised before the tests run, so every test here works
// against the null presenter.
TEST(WindowModel, NullPresenterIsChosen) { EXPECT_EQ(zq::ui::PresenterName(), "null"); }

TEST(WindowModel, ChildrenTheirRectanglesAndDestruction) {
  Top top;
  // The top window now sits at 50,40 in screen terms; the controls below are placed relative to
  // their parents.
  ASSERT_TRUE(SetWindowPos(top.hwnd, 0, 50, 40, 300, 200, SWP_NOZORDER));
  HWND panel = zq::ui::CreateControl(top.hwnd, Kind::Panel, 1, "", RECT{10, 10, 110, 60});
  HWND text = zq::ui::CreateControl(panel, Kind::Text, 2, "Name", RECT{5, 5, 55, 15});
  ASSERT_NE(text, 0u);
  // Children lists direct children only: the text control belongs to the panel, so the top window
  // has just the panel.
  EXPECT_EQ(zq::ui::Children(top.hwnd), std::vector<HWND>{panel});
  EXPECT_EQ(GetDlgItem(panel, 2), text);
  EXPECT_EQ(GetParent(text), panel);
  RECT r;
  ASSERT_TRUE(GetWindowRect(text, &r));
  // Window rectangles are in screen terms: 50+10+5 gives left 65, 40+10+5 gives top 55, and right
  // 55 plus the same offset of 60 gives 115.
  EXPECT_EQ(r.left, 65);
  EXPECT_EQ(r.top, 55);
  EXPECT_EQ(r.right, 115);
  // A buffer of three holds two characters and the terminator, so the text is cut to "Na" and the
  // count of copied characters, 2, is returned.
  char buffer[3];
  EXPECT_EQ(GetWindowTextA(text, buffer, sizeof buffer), 2);
  EXPECT_STREQ(buffer, "Na");
  EXPECT_TRUE(IsWindowVisible(text));
  // The text control reports not visible once its top window is hidden.
  ShowWindow(top.hwnd, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(text));
  // A handle that names no window makes creation fail with 0.
  EXPECT_EQ(zq::ui::CreateControl(0x7FFFFF00, Kind::Edit, 3, "", RECT{}), 0u);
  // Destroying the panel takes its child with it but leaves the top window.
  DestroyWindow(panel);
  EXPECT_FALSE(IsWindow(text));
  EXPECT_TRUE(IsWindow(top.hwnd));
}

TEST(WindowModel, ClicksTogglesAndCommands) {
  Top top;
  HWND check = zq::ui::CreateControl(top.hwnd, Kind::Check, 12, "Sub", RECT{});
  HWND r1 = zq::ui::CreateControl(top.hwnd, Kind::Radio, 20, "A", RECT{});
  HWND r2 = zq::ui::CreateControl(top.hwnd, Kind::Radio, 21, "B", RECT{});
  HWND off = zq::ui::CreateControl(top.hwnd, Kind::Button, 8, "Go", RECT{}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  // Creation messages are drained so only the clicks' commands are collected below.
  Drain();
  EXPECT_TRUE(input::Click(check));
  EXPECT_TRUE(input::Click(r2));
  EXPECT_FALSE(input::Click(off));  // disabled controls take no input
  EXPECT_FALSE(input::Click(0x7FFFFF00));
  // Only WM_COMMAND messages are kept, reduced to the control number in the low word of wParam;
  // the disabled button and the bad handle add none.
  std::vector<MSG> got = Drain();
  std::vector<uint32_t> commands;
  for (const MSG& m : got) {
    if (m.message == WM_COMMAND) commands.push_back(static_cast<uint32_t>(m.wParam & 0xFFFF));
  }
  EXPECT_EQ(commands, (std::vector<uint32_t>{12, 21}));
  // A click turns the check on and selects the clicked radio while its sibling stays off.
  EXPECT_EQ(zq::ui::Snapshot(check)->value, 1);
  EXPECT_EQ(zq::ui::Snapshot(r1)->value, 0);
  EXPECT_EQ(zq::ui::Snapshot(r2)->value, 1);
  // Clicking the other radio clears r2, so these two radios of one window exclude each other.
  input::Click(r1);
  Drain();
  EXPECT_EQ(zq::ui::Snapshot(r2)->value, 0);
}

TEST(WindowModel, KeysAndCloseRequests) {
  std::vector<MSG> seen;
  // The window procedure records each message it is given, then leaves it to the default handling.
  HWND w = CreateWindowExA(0, "keys", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 0, 0,
                           [&](HWND h, uint32_t m, WPARAM wp, LPARAM lp) {
                             seen.push_back(MSG{h, m, wp, lp, 0, {}});
                             return DefWindowProc(h, m, wp, lp);
                           });
  // VK_F1 + 1 is F2, virtual-key 0x71, sent with Ctrl and Shift held.
  input::KeyPress(w, VK_F1 + 1, input::kCtrl | input::kShift);
  input::CloseRequest(w);
  Drain();
  // The first recorded message is not checked; the next four must be the key down, key up, system
  // command and close, in that order.
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[1].message, WM_KEYDOWN);
  EXPECT_EQ(seen[1].wParam, 0x71u);
  EXPECT_EQ((seen[1].lParam >> 16) & 0xFF, 3);
  EXPECT_EQ(seen[2].message, WM_KEYUP);
  // A close request arrives first as WM_SYSCOMMAND and then as WM_CLOSE.
  EXPECT_EQ(seen[3].message, WM_SYSCOMMAND);
  EXPECT_EQ(seen[4].message, WM_CLOSE);
  EXPECT_FALSE(IsWindow(w));  // the default handling of WM_CLOSE destroys it
}

// The window system's move answers the place the presenter showed: once the program placed the
// window anew, not yet shown, the move is refused and the program's placement stays.
TEST(WindowModel, AMoveOfThePlaceShownGivesWayToTheProgramsNewerPlacement) {
  const RECT shown{0, 0, 200, 100}, moved{366, 256, 566, 356}, placed{35, 33, 235, 133};
  // Each case: whether the program moved the window again after the shown place, the place the
  // move answers (none for a move the user made), whether the move is expected to be taken, and
  // the rectangle expected afterwards.
  const struct {
    const char* name;
    bool placedSince;
    std::optional<RECT> answering;
    bool taken;
    RECT after;
  } cases[] = {
      {"the place shown still the model's", false, shown, true, moved},
      {"placed anew since", true, shown, false, placed},
      {"the user's own move", true, std::nullopt, true, moved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Top top;
    ASSERT_TRUE(MoveWindow(top.hwnd, shown.left, shown.top, 200, 100, false));
    // The program's newer placement, made after the shown place and before the window-system move
    // arrives.
    if (c.placedSince) {
      ASSERT_TRUE(MoveWindow(top.hwnd, placed.left, placed.top, 200, 100, false));
    }
    // Drained so the WM_MOVE count below covers only what MovedTo posted.
    Drain();
    EXPECT_EQ(input::MovedTo(top.hwnd, moved, c.answering), c.taken);
    const RECT r = zq::ui::Snapshot(top.hwnd)->rect;
    EXPECT_EQ(std::vector<int32_t>({r.left, r.top, r.right, r.bottom}),
              std::vector<int32_t>({c.after.left, c.after.top, c.after.right, c.after.bottom}));
    // A taken move posts exactly one WM_MOVE; a refused one posts none.
    const std::vector<MSG> posted = Drain();
    EXPECT_EQ(std::count_if(posted.begin(), posted.end(), [](const MSG& m) { return m.message == WM_MOVE; }),
              c.taken ? 1 : 0);
  }
}

TEST(WindowModel, ZOrderForegroundAndTopmost) {
  Top a, b;
  Top hidden(WS_OVERLAPPEDWINDOW);
  // b, the later of the two visible windows, is in the foreground.
  EXPECT_EQ(GetForegroundWindow(), b.hwnd);
  // A hidden window cannot be brought to the foreground.
  EXPECT_FALSE(SetForegroundWindow(hidden.hwnd));
  EXPECT_TRUE(SetForegroundWindow(a.hwnd));
  EXPECT_EQ(GetTopWindow(0), a.hwnd);
  // Once b is topmost it stays above a even when a is made the foreground window again.
  SetWindowPos(b.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(a.hwnd);
  EXPECT_EQ(GetTopWindow(0), b.hwnd);
  SetWindowPos(b.hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(zq::ui::Snapshot(b.hwnd)->topmost);
  // HWND_BOTTOM moves b to the end of the top-level list that Children(0) returns.
  SetWindowPos(b.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(zq::ui::Children(0).back(), b.hwnd);
  // With the foreground window hidden, no window is in the foreground; it is not handed on to b.
  ShowWindow(a.hwnd, SW_HIDE);
  EXPECT_EQ(GetForegroundWindow(), 0u);
}

TEST(WindowModel, FocusGoesToShownEnabledWindowsOnly) {
  Top top;
  HWND edit = zq::ui::CreateControl(top.hwnd, Kind::Edit, 5, "", RECT{});
  HWND off = zq::ui::CreateControl(top.hwnd, Kind::Edit, 6, "", RECT{}, WS_CHILD | WS_VISIBLE | WS_DISABLED);
  HWND hidden = zq::ui::CreateControl(top.hwnd, Kind::Edit, 7, "", RECT{}, WS_CHILD);
  SetFocus(top.hwnd);
  // SetFocus returns the window that had the focus before.
  EXPECT_EQ(SetFocus(edit), top.hwnd);
  // A disabled or hidden control refuses the focus with 0, and the focus stays on the edit.
  EXPECT_EQ(SetFocus(off), 0u);
  EXPECT_EQ(SetFocus(hidden), 0u);
  EXPECT_EQ(GetFocus(), edit);
  // Destroying the focused control leaves no focus at all rather than moving it to the parent.
  DestroyWindow(edit);
  EXPECT_EQ(GetFocus(), 0u);
}

TEST(WindowModel, DialogUnitsFollowTheFont) {
  zq::ui::Font font{"Arial", 15, 400, false};
  zq::ui::FontMetrics fm = zq::ui::Measure(font);
  ASSERT_GT(fm.averageWidth, 0);
  // Horizontal dialog units are quarters of the average character width and vertical ones eighths
  // of the height: 4 gives one average width, 8 one height, 400 gives 100 widths and 80 gives 10
  // heights.
  RECT px = zq::ui::DialogUnitsToPixels(font, RECT{4, 8, 400, 80});
  EXPECT_EQ(px.left, fm.averageWidth);
  EXPECT_EQ(px.top, fm.height);
  EXPECT_EQ(px.right, 100 * fm.averageWidth);
  EXPECT_EQ(px.bottom, 10 * fm.height);
  // A smaller font size measures to a smaller height.
  EXPECT_LT(zq::ui::Measure(zq::ui::Font{"Arial", 8, 400, false}).height, fm.height);
}

TEST(WindowModel, MenusReturnOrPostTheChoice) {
  Top owner;
  // One enabled item 1100, a separator and a grayed item 1102.
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1100, "Open");
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | MF_GRAYED, 1102, "Off");
  Drain();
  // A choice queued before tracking (none when nothing is queued), the tracking flags, the
  // expected return and whether a WM_COMMAND for 1100 is posted to the owner.
  struct Case {
    std::optional<uint32_t> choice;
    uint32_t flags;
    int32_t result;
    bool posted;
  } cases[] = {
      {1100, TPM_RETURNCMD, 1100, false}, {1100, 0, 1, true},        {std::nullopt, TPM_RETURNCMD, 0, false},
      {1102, TPM_RETURNCMD, 0, false},    {999, TPM_RETURNCMD, 0, false}, {0, 0, 0, false},
  };
  // With TPM_RETURNCMD the chosen item is returned and nothing is posted; without it the call
  // returns 1 and posts the command. A grayed item, an unknown number or choice 0 all give 0 and
  // no command.
  for (const Case& c : cases) {
    if (c.choice) input::MenuChoice(*c.choice);
    EXPECT_EQ(TrackPopupMenu(menu, c.flags, 5, 6, 0, owner.hwnd, nullptr), c.result);
    int posted = 0;
    for (const MSG& m : Drain()) posted += m.message == WM_COMMAND && m.wParam == 1100;
    EXPECT_EQ(posted, c.posted ? 1 : 0);
  }
  // The last tracked menu is recorded closed, with all three items and the separator at index 1.
  zq::ui::TrackedMenu last = zq::ui::LastTrackedMenu();
  EXPECT_FALSE(last.open);
  EXPECT_EQ(last.items.size(), 3u);
  EXPECT_TRUE(last.items[1].separator);
  EXPECT_TRUE(DestroyMenu(menu));
  // After destruction the handle is rejected: tracking returns 0 and appending fails.
  EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner.hwnd, nullptr), 0);
  EXPECT_FALSE(AppendMenuA(menu, MF_STRING, 1, "x"));
}

TEST(WindowModel, TrayIconOfTheNotificationArea) {
  Top owner;
  HINSTANCE inst = zq::ui::CreateInstance();
  // The icon was added as "Star.ico" and is found as "STAR.ICO", so this lookup ignores letter
  // case.
  ASSERT_TRUE(zq::ui::AddIconResource(inst, "Star.ico", "bytes"));
  HICON icon = LoadIconA(inst, "STAR.ICO");
  ASSERT_NE(icon, 0u);
  // IconImage gives back the bytes the resource was added with.
  EXPECT_EQ(zq::ui::IconImage(icon), "bytes");
  EXPECT_EQ(LoadIconA(inst, "none"), 0u);
  EXPECT_FALSE(zq::ui::AddIconResource(0x7FFFFF00, "x", ""));

  NOTIFYICONDATAA d{};
  d.hWnd = owner.hwnd;
  d.uID = 5;
  d.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  d.uCallbackMessage = WM_USER + 9;
  d.hIcon = icon;
  std::snprintf(d.szTip, sizeof d.szTip, "%s", "tip");
  // With no tray available, adding fails and a simulated double click reports false.
  zq::ui::SetNullTrayAvailable(false);
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &d));
  EXPECT_FALSE(input::TrayDoubleClick());
  zq::ui::SetNullTrayAvailable(true);
  ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &d));
  // Adding the same owner and number a second time fails.
  EXPECT_FALSE(Shell_NotifyIconA(NIM_ADD, &d));
  EXPECT_EQ(zq::ui::Tray().tip, "tip");
  Drain();
  // Each click posts the callback message to the owner with the icon number 5 in wParam and a
  // different mouse message in lParam for the double and the right click.
  input::TrayDoubleClick();
  input::TrayRightClick();
  std::vector<MSG> got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_USER + 9);
  EXPECT_EQ(got[0].wParam, 5u);
  EXPECT_EQ(got[0].lParam, 515);
  EXPECT_EQ(got[1].lParam, 517);
  // Deleting needs the number the icon was added with; 6 fails and 5 removes it.
  d.uID = 6;
  EXPECT_FALSE(Shell_NotifyIconA(NIM_DELETE, &d));
  d.uID = 5;
  EXPECT_TRUE(Shell_NotifyIconA(NIM_DELETE, &d));
  EXPECT_FALSE(zq::ui::Tray().present);
  // The tray is left unavailable for the tests that follow.
  zq::ui::SetNullTrayAvailable(false);
}

}  // namespace
