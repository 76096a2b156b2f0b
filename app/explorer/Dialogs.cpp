// The dialogs of the explorer's commands: the convert options, a new folder's name and the
// confirmation of a deletion.
#include "ExplorerParts.h"
#include "app/PictureRules.h"
#include "app/State.h"
#include "orvid/controlnumbers.h"
#include "orvid/windows.h"
#include "zqruntime/window.h"

namespace {

using zq::rt::Window;

// Opens the dialog over the explorer.
void OpenOverExplorer(CommandWindow& over, Window& w) {
  // The dialog is centred only after it is open, because centring works from the window's handle.
  w.Open(over.Owner());
  over.Centre(w.Handle());
}

}  // namespace

bool ASKCONVERTOPTIONS(CommandWindow& over, CONVERTOPTIONS& options) {
  namespace cw = orvid::res::ConvertDialog;
  // Each call starts from fresh defaults, with aspect kept and a bilinear filter, whatever an
  // earlier dialog chose.
  options = CONVERTOPTIONS{};
  options.KAR = 1;
  options.SFILTER = PictureFilter::Bilinear;
  Window w(orvid::res::WindowDefinition("ConvertDialog"));
  OpenOverExplorer(over, w);
  w.Use(cw::Aai, zq::rt::Bind(options.AAI));
  w.Use(cw::Width, zq::rt::Bind(options.WIDTH));
  w.Use(cw::Height, zq::rt::Bind(options.HEIGHT));
  w.Use(cw::KeepAspect, zq::rt::Bind(options.KAR));
  w.Use(cw::ResizeMode, WordBinding(options.SRESIZE));
  w.Use(cw::Filter, WordBinding(options.SFILTER));
  w.Display();
  // Takes the resize mode into options first, so the check sees the current choice; with no
  // resizing, every control from the width prompt through the filter is disabled.
  auto enableSizes = [&] {
    w.Take(cw::ResizeMode, cw::ResizeMode);
    if (options.SRESIZE == ResizeMode::None) {
      w.Disable(cw::WidthPrompt, cw::Filter);
    } else {
      w.Enable(cw::WidthPrompt, cw::Filter);
    }
  };
  enableSizes();
  w.Focus(cw::Ok);
  bool accepted = false;
  while (w.Accept()) {
    const int32_t event = w.Event();
    // A timer tick while the program closes ends the dialog as cancelled.
    if (event == zq::rt::kTimer && ABORTALL) break;
    // Both an accept and a new selection on the resize mode re-run the check, so the size fields
    // follow the choice at once.
    if ((event == zq::rt::kAccepted || event == zq::rt::kNewSelection) && w.Field() == cw::ResizeMode) enableSizes();
    if (event == zq::rt::kAccepted && w.Field() == cw::Ok) {
      accepted = true;
      break;
    }
    if (event == zq::rt::kAccepted && w.Field() == cw::Cancel) break;
  }
  // Only Ok copies every field into options; on cancel they keep the defaults, apart from the
  // resize mode that enableSizes took.
  if (accepted) w.Take();
  w.Close();
  return accepted;
}

std::optional<std::string> ASKFOLDERNAME(CommandWindow& over) {
  namespace fw = orvid::res::FolderNameDialog;
  Window w(orvid::res::WindowDefinition("FolderNameDialog"));
  OpenOverExplorer(over, w);
  w.Focus(fw::FolderName);
  std::optional<std::string> name;
  while (w.Accept()) {
    const int32_t event = w.Event();
    if (event == zq::rt::kTimer && ABORTALL) break;
    // Esc or closing leaves the name empty (nullopt); Enter returns the text as typed, even blank,
    // for the caller to clip.
    if (event == zq::rt::kAlertKey && w.Keycode() == zq::rt::KeyCode("Esc")) break;
    if (event == zq::rt::kAlertKey && w.Keycode() == zq::rt::KeyCode("Enter")) {
      name = w.Text(fw::FolderName);
      break;
    }
  }
  w.Close();
  return name;
}

bool ASKDELETE(CommandWindow& over) {
  namespace dw = orvid::res::DeleteDialog;
  Window w(orvid::res::WindowDefinition("DeleteDialog"));
  OpenOverExplorer(over, w);
  w.Focus(dw::Ok);
  bool yes = false;
  while (w.Accept()) {
    const int32_t event = w.Event();
    if (event == zq::rt::kTimer && ABORTALL) break;
    // Only Ok answers yes; Cancel, closing or the program shutting down all answer no.
    if (event == zq::rt::kAccepted && w.Field() == dw::Ok) {
      yes = true;
      break;
    }
    if (event == zq::rt::kAccepted && w.Field() == dw::Cancel) break;
  }
  w.Close();
  return yes;
}
