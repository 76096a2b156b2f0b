// WINPOSCLASS: position texts, centring over an owner, and resizing by rules.
#include "hostlib/WinPos.h"

#include <algorithm>
#include <charconv>
#include <new>

#include "hostlib/Dialogs.h"
#include "procedures/WholeNumber.h"
#include "zqruntime/queue.h"
#include "zqvantor/windows.h"

using zq::rt::DlgRect;

namespace {

// The items of a text split at ",", at most four.
std::vector<std::string_view> Items(std::string_view text) {
  // Each item runs up to the next comma, and the fourth stops at its comma too, so "1,2,3,4,5"
  // gives 1, 2, 3 and 4, and an empty text gives one empty item.
  std::vector<std::string_view> items;
  while (items.size() < 4) {
    std::size_t comma = text.find(',');
    items.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return items;
}

// A proportional size; no change over a zero base.
int32_t Share(int32_t now, int32_t recorded, int32_t base, int32_t unchanged) {
  if (base == 0) return unchanged;
  // The product is taken in 64 bits so it cannot overflow, and halves round away from zero: now
  // 300, recorded 45 and base 200 give (13500 + 100) / 200 = 68, and a product of -13500 gives
  // -68.
  int64_t product = int64_t{now} * recorded;
  int64_t half = base / 2;
  return static_cast<int32_t>((product >= 0) == (base > 0) ? (product + half) / base : (product - half) / base);
}

}  // namespace

std::string WinPosText(const DlgRect& at) {
  std::string text;
  for (int32_t v : {at.x, at.y, at.width, at.height}) {
    // 16 bytes hold any int32, which needs at most 11 characters; {10, 20, 300, 200} becomes
    // "10,20,300,200".
    char buffer[16];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    if (!text.empty()) text += ',';
    text.append(buffer, end);
  }
  return text;
}

DlgRect WinPosFromText(std::string_view text) {
  int32_t v[4] = {0, 0, 0, 0};
  std::vector<std::string_view> items = Items(text);
  // Values missing from the text stay 0, so "10,20" gives x 10, y 20 and a zero size.
  for (std::size_t i = 0; i < items.size(); ++i) {
    v[i] = hostlib::detail::WholeNumber(items[i]);
  }
  return {v[0], v[1], v[2], v[3]};
}

void WINPOSCLASS::INIT(HWND ownerHandle) {
  MAINHANDLE = ownerHandle;
  if (MAINHANDLE != 0) GETMAINWINPOS();
}

void WINPOSCLASS::INIT(zq::rt::Window& w, uint8_t minSize, uint8_t maxSize, uint8_t resize, int16_t rp, int16_t rs) {
  MAINHANDLE = w.Handle();
  GETMAINWINPOS();
  DlgRect at = w.Position();
  // The window's size at INIT becomes the base CLA_ that every resize rule measures from.
  CLA_X = at.x;
  CLA_Y = at.y;
  CLA_W = at.width;
  CLA_H = at.height;
  MWINCONTROL = &w;
  if (minSize != 0) {
    w.SetMinSize(CLA_W, CLA_H);
  } else {
    // Without minSize the smallest size is a quarter of this one: 400 by 300 allows 100 by 75.
    w.SetMinSize(CLA_W / 4, CLA_H / 4);
  }
  if (maxSize != 0) w.SetMaxSize(CLA_W, CLA_H);
  // resize starts one rule per control with rp and rs; SET changes single rules afterwards.
  if (resize != 0) INITRESIZE(rp, rs);
}

void WINPOSCLASS::GETMAINWINPOS() {
  if (MAINHANDLE != 0) VTWinGetSize(MAINHANDLE, &MSW_X, &MSW_Y, &MSW_W, &MSW_H);
}

void WINPOSCLASS::CENTERWIN(HWND handle) {
  if (MAINHANDLE == 0) return;
  GETMAINWINPOS();
  int32_t x = 0, y = 0, w = 0, h = 0;
  // A window whose size cannot be read (VTWinGetSize returns 0) is not moved.
  if (VTWinGetSize(handle, &x, &y, &w, &h) == 0) return;
  // Exactly, then cut toward zero.
  double nx = MSW_X + MSW_W / 2.0 - w / 2.0;
  double ny = MSW_Y + MSW_H / 2.0 - h / 2.0;
  // Owner at x 100 with width 801 and a window 200 wide: 100 + 400.5 - 100 = 400.5, so the window
  // goes to 400.
  VTWinSetSize(handle, static_cast<int32_t>(nx), static_cast<int32_t>(ny), w, h);
}

void CentreOver(HWND owner, HWND window) {
  WINPOSCLASS position;
  position.INIT(owner);
  position.CENTERWIN(window);
}

void WINPOSCLASS::SETSTRWINPOS(std::string_view pos) {
  // The runtime opens a blank, partial or zero-sized position, or one on no screen, at the
  // window's designed size, centred.
  if (zq::rt::Window* w = zq::rt::CurrentWindow()) w->SetPosition(WinPosFromText(pos));
}

std::string WINPOSCLASS::GETSTRWINPOS() const {
  zq::rt::Window* w = zq::rt::CurrentWindow();
  return w ? WinPosText(w->Position()) : WinPosText({});
}

void WINPOSCLASS::INITRESIZE(int16_t rp, int16_t rs) {
  if (!MWINCONTROL) return;
  MWINCONTROL->SetImmediateResize(true);
  // Earlier rules are dropped; each control's box as it is now becomes its recorded base, with no
  // relative control (RR 0), and a control with no box is recorded as 0,0,0,0.
  QWR.clear();
  for (int32_t control : MWINCONTROL->ControlNumbers()) {
    DlgRect box = MWINCONTROL->Rect(control).value_or(DlgRect{});
    try {
      QWR.push_back({control, box.x, box.y, box.width, box.height, rp, rs, 0});
    } catch (const std::bad_alloc&) {
      MBOX("(1) Memory Queue Error : " + std::to_string(zq::rt::kQueueNoMemory), 0, 1, 0);
    }
  }
}

WINPOSCLASS::Rule* WINPOSCLASS::RuleOf(int32_t control) {
  auto it = std::find_if(QWR.begin(), QWR.end(), [&](const Rule& r) { return r.FNR == control; });
  return it == QWR.end() ? nullptr : &*it;
}

void WINPOSCLASS::SET(int32_t control, int16_t rp, int16_t rs, uint8_t inside, int32_t rr) {
  if (!MWINCONTROL) return;
  Rule* rule = RuleOf(control);
  if (!rule) {
    MBOX("(2) Memory Queue Error : " + std::to_string(zq::rt::kQueueEntryNotFound), 0, 1, 0);
    return;
  }
  rule->RP = rp;
  rule->RS = rs;
  rule->RR = rr;
  if (inside == 0) return;
  // Containment uses the recorded boxes, edges included: a box at 10,10 of 200 by 100 contains one
  // at 20,20 of 50 by 20.
  const Rule box = *rule;
  for (Rule& other : QWR) {
    if (&other == rule) continue;
    bool within = other.XL >= box.XL && other.XL + other.WI <= box.XL + box.WI && other.YT >= box.YT &&
                  other.YT + other.HE <= box.YT + box.HE;
    if (!within) continue;
    other.RP = rp;
    other.RS = rs;
    other.RR = rr;
  }
}

void WINPOSCLASS::RESIZE() {
  if (!MWINCONTROL) return;
  std::vector<int32_t> controls;
  for (const Rule& r : QWR) controls.push_back(r.FNR);
  for (int32_t control : controls) {
    // RCC holds the chain of relative controls followed from one control, so it starts empty for
    // each control.
    RCC.clear();
    RESIZECONTROL(control);
  }
}

void WINPOSCLASS::DoResize(const Rule& rule, const DlgRect& window, const Rule* relative, const DlgRect* relativeNow,
                           int32_t& width, int32_t& height) const {
  // Later flags override earlier ones. Grow adds the window's change (CLA_W 400, window 500, WI
  // 100 gives 200); share scales instead (Share(500, 100, 400) gives 125); follow adds the
  // relative control's change in size.
  if (rule.RS & kGrowWidth) width = rule.WI + (window.width - CLA_W);
  if (rule.RS & kGrowHeight) height = rule.HE + (window.height - CLA_H);
  if (rule.RS & kShareWidth) width = Share(window.width, rule.WI, CLA_W, width);
  if (rule.RS & kShareHeight) height = Share(window.height, rule.HE, CLA_H, height);
  if (relative && (rule.RS & kFollowWidth)) width = rule.WI + (relativeNow->width - relative->WI);
  if (relative && (rule.RS & kFollowHeight)) height = rule.HE + (relativeNow->height - relative->HE);
}

int16_t WINPOSCLASS::RESIZECONTROL(int32_t control) {
  if (!RuleOf(control)) {
    ERRORMSG("Error Reading Mem Queue", "ResizeControl", "", -1, kOkOnly, 0, 0);
    return -1;
  }
  // A control already in the chain means the relative controls lead back to it.
  if (std::find(RCC.begin(), RCC.end(), control) != RCC.end()) {
    ERRORMSG("Error Control points to another Relative Control.", "ResizeControl", "", -2, kOkOnly, 0, 0);
    return -2;
  }
  RCC.push_back(control);
  zq::rt::Window& w = *MWINCONTROL;
  DlgRect window = w.Position();
  Rule rule = *RuleOf(control);
  // A control whose box cannot be read starts from its recorded box.
  DlgRect now = w.Rect(control).value_or(DlgRect{rule.XL, rule.YT, rule.WI, rule.HE});
  int32_t width = now.width, height = now.height;
  int32_t x = rule.XL, y = rule.YT;
  if (rule.RR > 0) {
    // The relative control is placed first, and its failure ends this call with the same code.
    int16_t r = RESIZECONTROL(rule.RR);
    if (r < 0) return r;
    const Rule relative = *RuleOf(rule.RR);  // placed first, so its rule exists
    DlgRect r1 = w.Rect(rule.RR).value_or(DlgRect{});
    DoResize(rule, window, &relative, &r1, width, height);
    bool right = rule.RP == kTopRight || rule.RP == kBottomRight;
    bool below = rule.RP == kBottomLeft || rule.RP == kBottomRight;
    // A right anchor keeps the recorded gap between the right edges, any other anchor the gap
    // between the left edges. Below keeps the gap from the relative's bottom to this top: relative
    // YT 100, HE 20 and this YT 130, with the relative now at y 200 and height 30, give y 240.
    // Otherwise this control stays above the relative by its recorded gap.
    x = right ? r1.x + r1.width - ((relative.XL + relative.WI) - (rule.XL + rule.WI)) - width : r1.x + (rule.XL - relative.XL);
    y = below ? r1.y + r1.height + (rule.YT - (relative.YT + relative.HE)) : r1.y - (relative.YT - (rule.YT + rule.HE)) - height;
  } else {
    DoResize(rule, window, nullptr, nullptr, width, height);
    // The margin to the window's right or bottom edge stays as recorded: CLA_W 400, XL 300 and WI
    // 80 keep 20, so a window 500 wide puts the control at 400. Other anchors leave x and y at XL
    // and YT.
    if (rule.RP == kTopRight || rule.RP == kBottomRight) x = window.width - (CLA_W - (rule.XL + rule.WI)) - width;
    if (rule.RP == kBottomLeft || rule.RP == kBottomRight) y = window.height - (CLA_H - (rule.YT + rule.HE)) - height;
  }
  w.SetRect(control, {x, y, width, height});
  return 0;
}
