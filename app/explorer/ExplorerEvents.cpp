// The explorer window's events: the timer, closing, resizing, focus and choices, accepted
// fields and buttons, and the program events from the main window.
#include "ExplorerParts.h"
#include "ExplorerWindow.h"
#include "app/Events.h"
#include "app/Helpers.h"
#include "app/State.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"
#include "zqruntime/dirlist.h"
#include "zqvantor/tray.h"

namespace {

namespace ew = orvid::res::ExplorerWindow;

}  // namespace

bool ExplorerWindow::IsList(int32_t control) { return control == ew::LeftPanel || control == ew::RightPanel; }

const ExplorerWindow::PanelControls& ExplorerWindow::ControlsOf(const ExplorerPanel& panel) const {
  static constexpr PanelControls left{ew::LeftPanel, ew::LeftPath, ew::LeftDrive};
  static constexpr PanelControls right{ew::RightPanel, ew::RightPath, ew::RightDrive};
  return &panel == &ex_.Left() ? left : right;
}

// The panel a list, path field or drive field belongs to.
ExplorerPanel& ExplorerWindow::PanelOf(int32_t control) {
  return control == ew::LeftPanel || control == ew::LeftPath || control == ew::LeftDrive ? ex_.Left() : ex_.Right();
}

void ExplorerWindow::Redraw() {
  for (ExplorerPanel* panel : {&ex_.Left(), &ex_.Right()}) {
    const PanelControls& controls = ControlsOf(*panel);
    ShowEntries(*panel);
    for (int32_t control : {controls.path, controls.drive}) w_.Refresh(control);
  }
  w_.Display();
}

void ExplorerWindow::RedrawPanels() {
  for (ExplorerPanel* panel : {&ex_.Left(), &ex_.Right()}) ShowEntries(*panel);
  w_.Display();
}

// A panel's list shows its entries, its cursor on the file it followed when the panel changed.
void ExplorerWindow::ShowEntries(ExplorerPanel& panel) {
  const int32_t list = ControlsOf(panel).list;
  w_.Refresh(list);
  if (panel.TakeCursorMoved()) w_.Select(list, panel.Cursor());
}

void ExplorerWindow::Handle() {
  const int32_t field = w_.Field();
  switch (w_.Event()) {
    case zq::rt::kOpenWindow:
      Redraw();
      for (ExplorerPanel* panel : {&ex_.Left(), &ex_.Right()}) TellLeftOut(*panel);
      break;
    case zq::rt::kTimer:
      if (ABORTALL) {
        w_.Disable(1, 100);
        Redraw();
        w_.Post(zq::rt::kCloseWindow);
      }
      break;
    case zq::rt::kCloseWindow:
      EWPOS = WPC.GETSTRWINPOS();
      w_.Take();
      break;
    case zq::rt::kSized: Sized(); break;
    case zq::rt::kFocus:
      if (IsList(field)) list_ = field;
      if (field == ew::LeftDrive || field == ew::RightDrive) {
        FILLDRIVES(ex_.Drives());
        w_.Refresh(ew::LeftDrive);
        w_.Refresh(ew::RightDrive);
      }
      break;
    case zq::rt::kNewSelection:
      if (IsList(field)) {
        list_ = field;
        DisplayImage(field);
      }
      break;
    case zq::rt::kAccepted: Accepted(field); break;
    case zq::rt::kAlertKey: Key(field, w_.Keycode()); break;
    case kShowInExplorer: ShowFolder(); break;
    case kTrayDoubleClick:
      if (UTIsTrayWinHidden()) w_.Hide();
      else w_.Show();
      break;
    case kPreviewReady: PreviewReady(); break;
    default: break;
  }
}

void ExplorerWindow::Sized() {
  w_.Hide(ew::Preview, ew::Preview);
  WPC.RESIZE();
  SetImageMode();
  if (IMGACT == kPreviewOverLeft) w_.PostAccepted(ew::RightPanel);
  if (IMGACT == kPreviewOverRight) w_.PostAccepted(ew::LeftPanel);
}

void ExplorerWindow::ShowFolder() {
  const std::string folder = TAKESHOWNFOLDER();
  if (IMGACT != kPreviewOff || folder.empty()) return;
  w_.Focus(ew::RightPanel);
  ex_.Right().PathText() = folder;
  w_.Display(ew::RightPath, ew::RightPath);
  w_.PostAccepted(ew::RightPath);
  Redraw();
}

void ExplorerWindow::Accepted(int32_t field) {
  switch (field) {
    case ew::LeftPanel:
    case ew::RightPanel:
      list_ = field;
      DisplayImage(field);
      break;
    case ew::LeftPath:
    case ew::RightPath: OpenTyped(PanelOf(field), field); break;
    case ew::LeftDrive:
    case ew::RightDrive: {
      ExplorerPanel& panel = PanelOf(field);
      const uint32_t row = w_.Choice(field);
      if (row >= 1 && row <= ex_.Drives().Records()) {
        panel.FILLPANEL(QDRIVEF.DRV(*ex_.Drives().Peek(row)) + "\\").Tell(Owner());
        w_.Select(ControlsOf(panel).list, 1);
      }
      Redraw();
      w_.Focus(ControlsOf(panel).list);
      TellLeftOut(panel);
      break;
    }
    case ew::LazyButton: SwitchLazyMode(); break;
    default: PressButton(field); break;
  }
}

// A path field's Enter: the folder typed there shown in its panel, or refused with why while
// the panel and its field stay on the folder shown.
void ExplorerWindow::OpenTyped(ExplorerPanel& panel, int32_t field) {
  w_.Take(field, field);
  // A POSIX path typed is taken in its drive form, as the root entry takes it.
  const std::string folder = TypedFolder(zq::rt::WindowsForm(TypedText(panel.PathText(), w_.Text(field))));
  if (const PANELMOVE refused = Blank(folder) ? PANELMOVE{} : TYPEDFOLDERREFUSAL(folder);
      refused.outcome == PANELMOVE::kRefused) {
    refused.Tell(Owner());
    panel.PathText() = panel.Folder();
    Redraw();
    return;
  }
  panel.FILLPANEL(folder).Tell(Owner());
  w_.Select(ControlsOf(panel).list, 1);
  Redraw();
  w_.Focus(ControlsOf(panel).list);
  TellLeftOut(panel);
}
