// The explorer window's keys: each key of the panels, the path and drive fields and the
// window, bound in one table to its action and to the button that presses it; and lazy mode's
// button.
#include "ExplorerWindow.h"
#include "app/FolderFileEditor.h"
#include "app/LazyMode.h"
#include "app/SettingsWindow.h"
#include "app/State.h"
#include "hostlib/Dialogs.h"

namespace {

namespace ew = orvid::res::ExplorerWindow;
using zq::rt::KeyCode;

constexpr COLORREF kYellow = 0x00FFFF;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kOrangeRed = 0x0045FF;

}  // namespace

std::span<const ExplorerWindow::KeyBinding> ExplorerWindow::Keys() {
  static constexpr KeyBinding table[] = {
      {"Enter", &ExplorerWindow::Enter},
      {"DoubleClick", &ExplorerWindow::Enter},
      {"Backspace", &ExplorerWindow::Up},
      {"F2", &ExplorerWindow::SwitchPreview, ew::ImageButton},
      {"F3", &ExplorerWindow::EditFolderFile, ew::EditButton},
      {"F4", &ExplorerWindow::SwitchMode, ew::ModeButton},
      {"F5", &ExplorerWindow::Copy, ew::CopyButton},
      {"F6", &ExplorerWindow::Convert, ew::ConvertButton},
      {"F7", &ExplorerWindow::Convert, ew::CopyConvertButton},
      {"F8", &ExplorerWindow::NewFolder, ew::NewFolderButton},
      {"Ins", &ExplorerWindow::Mark, ew::SelectButton},
      {"Del", &ExplorerWindow::Delete, ew::DeleteButton},
      {"F9", &ExplorerWindow::Settings, ew::SettingsButton},
      {"F10", &ExplorerWindow::CloseKey, ew::OkButton},
      {"Alt+1", &ExplorerWindow::FocusPath},
      {"Alt+2", &ExplorerWindow::FocusPath},
      {"Right", &ExplorerWindow::LazyStep},
      {"Left", &ExplorerWindow::LazyStep},
      {"RightClick", &ExplorerWindow::RightClick},
      {"Ctrl+R", &ExplorerWindow::ListAnew},
  };
  return table;
}

// A button: its key pressed into the list the buttons' keys go to; nothing for another control.
void ExplorerWindow::PressButton(int32_t button) {
  if (button == 0) return;
  for (const KeyBinding& binding : Keys()) {
    if (binding.button == button) {
      Key(list_, KeyCode(binding.key));
      return;
    }
  }
}

// A key pressed in a control (a list, a path field or the window).
void ExplorerWindow::Key(int32_t field, uint32_t key) {
  const bool inList = IsList(field);
  if (inList) list_ = field;
  // The commands' changes move each cursor with its file from where the user left it.
  for (ExplorerPanel* each : {&ex_.Left(), &ex_.Right()}) each->SetCursor(w_.Choice(ControlsOf(*each).list));
  ExplorerPanel& panel = PanelOf(inList ? field : list_);
  const KeyPress press{key, field, inList, panel, static_cast<int32_t>(w_.Choice(ControlsOf(panel).list))};
  for (const KeyBinding& binding : Keys()) {
    if (key == KeyCode(binding.key)) {
      (this->*binding.action)(press);
      return;
    }
  }
}

// Enter or a double click: a path or drive field takes its text, a list enters the chosen folder.
void ExplorerWindow::Enter(const KeyPress& k) {
  if (k.field == ew::LeftPath || k.field == ew::RightPath || k.field == ew::LeftDrive || k.field == ew::RightDrive) {
    w_.PostAccepted(k.field);
  } else if (k.inList) {
    const PANELMOVE move = k.panel.DIRDN(k.choice, OLDDIR);
    if (move.Moved()) Moved(k.panel);
    move.Tell(Owner());
  }
}

void ExplorerWindow::Up(const KeyPress& k) {
  if (!k.inList) return;
  OLDDIR = k.panel.Folder();
  const PANELMOVE move = k.panel.DIRUP();
  if (move.Moved()) Moved(k.panel);
  move.Tell(Owner());
}

// F3: the folder file in the editor; a save lists its folder again wherever it is shown.
void ExplorerWindow::EditFolderFile(const KeyPress& k) {
  if (k.choice <= 0) return;
  if (VIEWDF(k.panel, k.choice, Owner(), w_.ControlHandle(ControlsOf(ex_.Other(k.panel)).list))) {
    commands_.Changed(k.panel);
    Redraw();
  }
}

void ExplorerWindow::SwitchMode(const KeyPress&) {
  if (FMODE == kCopyAsIcon) {
    FMODE = kCopyAsBackground;
    ShowMode("F4 - Background", kMagenta);
  } else {
    FMODE = kCopyAsIcon;
    ShowMode("F4 - Icon", kYellow);
  }
}

void ExplorerWindow::Copy(const KeyPress& k) {
  if (IMGACT == kPreviewOff && k.choice > 0) commands_.COPYITEM(k.panel, k.choice);
  Redraw();
}

// F6 converts, F7 converts into the other folder's icon or background.
void ExplorerWindow::Convert(const KeyPress& k) {
  if (IMGACT != kPreviewOff || k.choice <= 0) return;
  commands_.CONVERTITEM(k.panel, k.choice, k.key == KeyCode("F7") ? kConvertAsIconOrBackground : kConvertUnderItsName);
  Redraw();
}

void ExplorerWindow::NewFolder(const KeyPress& k) {
  if (k.choice > 0) commands_.MKDIR(k.panel);
  Redraw();
}

// R$SELECT: marks or unmarks a picture, then the cursor one row down.
void ExplorerWindow::Mark(const KeyPress& k) {
  const int32_t list = ControlsOf(k.panel).list;
  if (k.choice > 0 && k.panel.ToggleMark(static_cast<uint32_t>(k.choice))) w_.Refresh(list);
  w_.Focus(list);
  w_.PressKey(KeyCode("Down"));
  Redraw();
}

void ExplorerWindow::Delete(const KeyPress& k) {
  if (k.choice <= 0) return;
  const int32_t list = ControlsOf(k.panel).list;
  commands_.DELETEITEM(k.panel, k.choice);
  Redraw();
  w_.Focus(list);
  DisplayImage(list);
}

void ExplorerWindow::Settings(const KeyPress&) { SETTINGS(); }

void ExplorerWindow::CloseKey(const KeyPress&) { w_.Post(zq::rt::kCloseWindow); }

void ExplorerWindow::FocusPath(const KeyPress& k) {
  w_.Focus(k.key == KeyCode("Alt+1") ? ew::LeftPath : ew::RightPath);
}

// Lazy mode's steps: Right to the next folder, Left to the one before.
void ExplorerWindow::LazyStep(const KeyPress& k) {
  if (ex_.LAZYMODE != LazyState::Running) return;
  const bool forward = k.key == KeyCode("Right");
  SETDESTDIR(ex_, Owner(), forward ? 1 : -1);
  ex_.Right().PathText() = ex_.Right().Folder();
  Redraw();
  if (forward) w_.Focus(ew::LeftPanel);
}

// Ctrl+R: the panel's folder listed anew, unmarked, the cursor on the first row.
void ExplorerWindow::ListAnew(const KeyPress& k) {
  if (!k.inList) return;
  k.panel.ListAnew();
  w_.Refresh(k.field);
  w_.Select(k.field, 1);
}

// After DIRDN or DIRUP moved a panel: the cursor on the folder just left.
void ExplorerWindow::Moved(ExplorerPanel& panel) {
  const PanelControls& controls = ControlsOf(panel);
  w_.Refresh(controls.list);
  w_.Select(controls.list, static_cast<uint32_t>(panel.FINDDIR(OLDDIR)));
  Redraw();
  w_.Refresh(controls.path);
  TellLeftOut(panel);
}

// The names a listing left out, shown once for each folder the user opens.
void ExplorerWindow::TellLeftOut(ExplorerPanel& panel) {
  const std::vector<std::string> names = panel.UntoldLeftOut();
  if (names.empty()) return;
  std::string text = "Not shown: Windows cannot hold these Names exactly as they stand (a final blank or dot, or a "
                     "character Windows forbids):";
  for (const std::string& name : names) text += "\r\n\"" + name + "\"";
  MBOX(text, 0, 0, Owner());
}

// The right button on a list: the row it went down on is chosen there, then F2.
void ExplorerWindow::RightClick(const KeyPress& k) {
  if (!k.inList) return;
  if (const uint32_t row = w_.MouseDownRow(k.field); row > 0) w_.Select(k.field, row);
  w_.Focus(k.field);
  Key(k.field, KeyCode("F2"));
}

// The lazy button: starting asks for the options with "Stop" shown; a start that finds no
// folder shows "Lazy" again; stopping shows "Semi-Auto".
void ExplorerWindow::SwitchLazyMode() {
  if (QDIR.Records() == 0) return;
  if (ex_.LAZYMODE != LazyState::Running) {
    ShowLazyButton("Stop", kGreen);
    if (SETDESTDIR(ex_, Owner(), -99) != 0) {
      ex_.LAZYMODE = LazyState::Running;
    } else {
      ex_.LAZYMODE = LazyState::Idle;
      ShowLazyButton("Lazy", kOrangeRed);
    }
    ex_.Right().PathText() = ex_.Right().Folder();
    Redraw();
  } else {
    ex_.LAZYMODE = LazyState::Stopped;
    ShowLazyButton("Semi-Auto", kOrangeRed);
  }
}

// The lazy button as lazy mode stands when the window opens: "Stop" while it runs, "Semi-Auto"
// once it has been stopped, else the window's own "Lazy".
void ExplorerWindow::ShowLazyMode() {
  if (ex_.LAZYMODE == LazyState::Running) ShowLazyButton("Stop", kGreen);
  else if (ex_.LAZYMODE == LazyState::Stopped) ShowLazyButton("Semi-Auto", kOrangeRed);
}

void ExplorerWindow::ShowLazyButton(std::string_view text, COLORREF colour) {
  w_.SetText(ew::LazyButton, text);
  w_.SetTextColour(ew::LazyButton, colour);
}
