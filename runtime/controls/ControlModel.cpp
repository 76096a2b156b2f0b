// A control in the window model: made from its definition, and its value read and shown.
#include <algorithm>
#include <cmath>

#include "queues/FieldValue.h"
#include "windows/WindowImpl.h"
#include "zqplatform/charset.h"
#include "zqruntime/picture.h"

namespace zq::rt {

namespace {

using zq::ui::Kind;

// Each choice of the definition, in order, to become a one-cell row of a drop list.
std::vector<std::string> Cells(const ControlDef& d) {
  std::vector<std::string> out;
  for (const std::string& c : d.choices) out.push_back(c);
  return out;
}

// The decimal value of a variable's text, 0 when it is not a number or out of a control's range.
double NumberOf(std::string_view text) {
  // Values of size 2e9 or more become 0, which keeps the int32_t casts in ShowValue in range:
  // "3e9" gives 0.
  double v = field::ParseReal(text);
  return std::fabs(v) < 2e9 ? v : 0;
}

// The kinds the user types text into.
bool TypedInto(Kind kind) { return kind == Kind::Edit || kind == Kind::Combo || kind == Kind::Spin; }

}  // namespace

// Builds the style from the definition, creates the control with its messages routed to this
// Impl's Proc, writes the model state in one Update, then records the control; when creation fails
// nothing is recorded and false is returned.
bool Window::Impl::Make(const ControlDef& d) {
  uint32_t style = WS_CHILD;
  if (!d.hidden) style |= WS_VISIBLE;
  if (!d.skip) style |= WS_TABSTOP;
  if (d.vscroll) style |= WS_VSCROLL;
  if (d.hscroll) style |= WS_HSCROLL;
  if (d.kind == Kind::Edit && d.multiLine) style |= WS_BORDER;
  Impl* self = this;
  HWND h = zq::ui::CreateControl(hwnd, d.kind, d.number, d.text, Pixels(d.at), style,
                                 [self](HWND w, uint32_t m, WPARAM wp, LPARAM lp) { return self->Proc(w, m, wp, lp); });
  if (h == 0) return false;
  ControlState c;
  c.def = d;
  c.hwnd = h;
  zq::ui::Font font = FontOf(d);
  // Looked up before the change, which holds the model.
  HICON icon = d.icon.empty() ? 0 : LoadIconA(IconInstance(), d.icon.c_str());
  // The drop width is in dialog units, converted through Pixels as the width of a rectangle; 0 or
  // less leaves 0.
  int32_t dropWidth = d.dropWidth > 0 ? Pixels({0, 0, d.dropWidth, 0}).right : 0;
  zq::ui::Update(h, [&](zq::ui::WindowState& s) {
    s.font = font;
    s.textColour = d.textColour;
    s.backColour = d.backColour;
    s.align = d.align;
    s.readOnly = d.readOnly;
    s.multiLine = d.multiLine;
    s.enabled = !d.disabled;
    s.tip = d.tip;
    // A skipped control is not reached by Tab and keeps the focus where it is when clicked,
    // unless the user types into it: a click there is the way in.
    s.focusByClick = !d.skip || (TypedInto(d.kind) && !d.readOnly);
    // A tab strip starts on its first tab, or -1 when it has none.
    if (d.kind == Kind::Tab) {
      s.tabs = d.choices;
      s.value = s.tabs.empty() ? -1 : 0;
    }
    s.icon = icon;
    s.dropCount = d.dropCount;
    s.dropWidth = dropWidth;
    // A drop list gets one row per choice and starts on the first, or -1 without choices.
    if (d.kind == Kind::DropList) {
      std::vector<zq::ui::Row>& rows = s.rows.Edit();
      for (const std::string& choice : Cells(d)) rows.emplace_back().cells = {choice};
      s.value = s.rows.empty() ? -1 : 0;
    }
    if (d.kind == Kind::List || d.kind == Kind::Combo) s.value = -1;
    // The range is widened to whole numbers, so low 0.5 and high 9.2 become 0 and 10, and the
    // value starts at the low end.
    if (d.kind == Kind::Spin || d.kind == Kind::Progress) {
      s.low = static_cast<int32_t>(std::floor(d.low));
      s.high = static_cast<int32_t>(std::ceil(d.high));
      s.value = s.low;
      s.step = d.step;
    }
    for (const ColumnDef& col : d.columns) {
      // Dialog units of the window, as every other measure of the definition.
      int32_t width = Pixels({0, 0, col.width, 0}).right;
      s.columns.push_back(zq::ui::Column{col.header, width, col.align, col.iconField != 0, col.levelField != 0});
    }
  });
  // For a drop list with choices the selection starts at row 0, as its model value does; otherwise
  // -1.
  c.selection = d.kind == Kind::DropList && !d.choices.empty() ? 0 : -1;
  // The spin value starts at the unrounded low bound, while the model value holds its floor.
  c.real = d.low;
  c.hidden = d.hidden;
  controls.push_back(std::move(c));
  ControlState& made = controls.back();
  // settled starts as the value text of the freshly set-up control.
  made.settled = ValueText(made);
  ShowTakenKeys(made);
  // A control on a sheet is hidden unless the sheet shows its tab.
  if (d.sheet != 0) ShowControl(made);
  return true;
}

// Visible when not hidden and, for a control on a sheet, when that sheet is visible too and its
// model value plus 1 equals the control's tab: sheet value 0 shows tab 1. A sheet number with no
// control leaves the control visible.
bool Window::Impl::Visible(const ControlState& c) const {
  if (c.hidden) return false;
  if (c.def.sheet == 0) return true;
  const ControlState* sheet = Find(c.def.sheet);
  return !sheet || (Visible(*sheet) && ModelValue(*sheet) + 1 == c.def.tab);
}

// SW_SHOWNOACTIVATE shows the control without activating it.
void Window::Impl::ShowControl(ControlState& c) { ShowWindow(c.hwnd, Visible(c) ? SW_SHOWNOACTIVATE : SW_HIDE); }

// Re-evaluates every control placed on this sheet after its tab changes.
void Window::Impl::ShowSheet(const ControlState& sheet) {
  for (ControlState& c : controls) {
    if (c.def.sheet == sheet.def.number) ShowControl(c);
  }
}

// The column is kept counting from 1 here and from 0 in the model.
void Window::Impl::SetColumn(ControlState& c, int32_t column) {
  c.column = column;
  zq::ui::Update(c.hwnd, [&](zq::ui::WindowState& s) { s.cellColumn = column - 1; });
}

// 0 when the control's window no longer has a model state.
int32_t Window::Impl::ModelValue(const ControlState& c) const {
  auto s = zq::ui::Snapshot(c.hwnd);
  return s ? s->value : 0;
}

// The list kinds keep their selection equal to the model value, and a tab change re-shows the
// controls of its sheet.
void Window::Impl::SetModelValue(ControlState& c, int32_t value) {
  if (c.def.kind == Kind::List || c.def.kind == Kind::Combo || c.def.kind == Kind::DropList) c.selection = value;
  zq::ui::Update(c.hwnd, [&](zq::ui::WindowState& s) { s.value = value; });
  if (c.def.kind == Kind::Tab) ShowSheet(c);
}

// Non-finite input falls to the low bound, then the value is clamped (std::clamp needs low not
// above high) and snapped to the step counted from low: low 0, step 0.5, 1.3 gives 0 + round(2.6)
// x 0.5 = 1.5.
void Window::Impl::SetSpin(ControlState& c, double v) {
  if (!std::isfinite(v)) v = c.def.low;
  v = std::clamp(v, c.def.low, c.def.high);
  if (c.def.step > 0) v = c.def.low + std::round((v - c.def.low) / c.def.step) * c.def.step;
  c.real = std::round(v * 1e9) / 1e9;  // no binary noise from the step
  zq::ui::Update(c.hwnd, [&](zq::ui::WindowState& s) {
    s.value = static_cast<int32_t>(std::lround(c.real));
    s.text = RealText(c.real);
  });
}

// The text a control's value stands for; 1-based for tabs and lists, so no selection (-1) reads as
// "0".
std::string Window::Impl::ValueText(const ControlState& c) const {
  auto s = zq::ui::Snapshot(c.hwnd);
  if (!s) return {};
  switch (c.def.kind) {
    case Kind::Check: return s->value ? "1" : "0";
    case Kind::Spin: return RealText(c.real);
    case Kind::Progress: return WholeText(s->value);
    case Kind::Tab: return WholeText(s->value + 1);
    case Kind::List: return WholeText(s->value + 1);
    case Kind::DropList:
      return s->value >= 0 && static_cast<std::size_t>(s->value) < s->rows.size() && !s->rows[s->value].cells.empty()
                 ? s->rows[s->value].cells.front()
                 : std::string();
    case Kind::Group: {
      // An option group: the value of its chosen radio.
      auto at = std::find_if(controls.begin(), controls.end(), [&](const ControlState& o) { return &o == &c; });
      // The radios of a group are the controls right after it in the list; the first one that is
      // on gives its definition value, and none on gives "0".
      for (auto r = at + 1; r != controls.end() && r->def.kind == Kind::Radio; ++r) {
        if (ModelValue(*r)) return WholeText(r->def.value);
      }
      return "0";
    }
    case Kind::Edit:
    case Kind::Combo: return Shown(c.def, s->text);  // what the user typed, as the entry takes it
    default: return s->text;
  }
}

void Window::Impl::ShowValue(ControlState& c, std::string_view text) {
  switch (c.def.kind) {
    // Check and the numeric kinds read the text as a number, so text that is no number gives 0.
    case Kind::Check: SetModelValue(c, NumberOf(text) != 0 ? 1 : 0); return;
    case Kind::Spin: SetSpin(c, NumberOf(text)); return;
    case Kind::Progress: SetModelValue(c, static_cast<int32_t>(NumberOf(text))); return;
    case Kind::Tab:
    // 1-based text to model index: "1" selects index 0 and "0" gives -1, no selection.
    case Kind::List: SetModelValue(c, static_cast<int32_t>(NumberOf(text)) - 1); return;
    case Kind::DropList: {
      auto s = zq::ui::Snapshot(c.hwnd);
      if (!s) return;
      std::string_view wanted = text;
      while (!wanted.empty() && wanted.back() == ' ') wanted.remove_suffix(1);
      // Trailing spaces are trimmed before matching against each row's first cell.
      for (std::size_t i = 0; i < s->rows.size(); ++i) {
        if (!s->rows[i].cells.empty() && s->rows[i].cells.front() == wanted) {
          SetModelValue(c, static_cast<int32_t>(i));
          return;
        }
      }
      SetModelValue(c, -1);  // a value that is no choice shows none
      return;
    }
    case Kind::Group: {
      int32_t v = static_cast<int32_t>(NumberOf(text));
      auto at = std::find_if(controls.begin(), controls.end(), [&](const ControlState& o) { return &o == &c; });
      // Each radio after the group is set on only when its definition value equals the number.
      for (auto r = at + 1; r != controls.end() && r->def.kind == Kind::Radio; ++r) {
        SetModelValue(*r, r->def.value == v ? 1 : 0);
      }
      return;
    }
    case Kind::Combo:
      SetWindowTextA(c.hwnd, Shown(c.def, text).c_str());
      // A read-only combo then selects the row whose first cell equals the text now shown, or
      // none.
      if (c.def.readOnly) ChooseRowOfText(c);
      return;
    default:
      SetWindowTextA(c.hwnd, Shown(c.def, text).c_str());
  }
}

void Window::Impl::ChooseRowOfText(ControlState& c) {
  auto s = zq::ui::Snapshot(c.hwnd);
  if (!s) return;
  int32_t row = -1;
  // The first matching row wins; the loop stops once row is set.
  for (std::size_t i = 0; i < s->rows.size() && row < 0; ++i) {
    if (!s->rows[i].cells.empty() && s->rows[i].cells.front() == s->text) row = static_cast<int32_t>(i);
  }
  SetModelValue(c, row);
}

std::string Window::Impl::Shown(const ControlDef& d, std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // maxLength counts characters, stepping by CharLen, not bytes; with maxLength 3, "abcd  "
  // becomes "abc" after trailing spaces are dropped.
  if (d.maxLength > 0) {
    std::size_t at = 0;
    for (int32_t n = 0; n < d.maxLength && at < text.size(); ++n) at += zq::text::CharLen(text, at);
    text = text.substr(0, at);
  }
  std::string t(text);
  if (d.upper) zq::text::MakeUpper(t.data(), t.size());
  return t;
}

}  // namespace zq::rt
