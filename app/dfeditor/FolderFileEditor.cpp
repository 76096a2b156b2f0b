// VIEWDF: a panel's "dune_folder.txt" in a form laid exactly over the other panel.
#include <string>

#include "FolderFileContent.h"
#include "app/EditedControls.h"
#include "app/Explorer.h"
#include "app/FolderFileEditor.h"
#include "app/State.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Procedures.h"
#include "orvid/controlnumbers.h"
#include "orvid/windows.h"
#include "zqruntime/window.h"
#include "zqvantor/windows.h"

namespace {

namespace df = orvid::res::FolderFileEditor;
using zq::rt::Bind;

// Shown after the path and " - " when the read returns kForeignEncoding; every other read failure
// takes its details from the system error instead.
constexpr char kForeignEncodingReason[] = "the file is UTF-16 text or holds NUL bytes, and the editor keeps UTF-8 only";

class FolderFileForm {
 public:
  // content is held by reference and the controls bind to its record, so edits land in the
  // caller's object and Save writes that same object.
  FolderFileForm(FolderFileContent& content, std::string path)
      : w_(orvid::res::WindowDefinition("FolderFileEditor")), content_(content), path_(std::move(path)) {}

  // True after Save.
  bool Run(HWND owner, HWND otherList) {
    w_.Open(owner);
    int32_t x = 0, y = 0, width = 0, height = 0;
    // The form takes the other list's position and size, or keeps its definition's own when that
    // size cannot be read.
    if (VTWinGetSize(otherList, &x, &y, &width, &height) != 0) VTWinSetSize(w_.Handle(), x, y, width, height);
    BindControls();
    shown_.Display(w_);
    bool saved = false;
    while (w_.Accept()) {
      const int32_t event = w_.Event();
      // ABORTALL is only looked at on timer events; a program-wide close then leaves the loop with
      // saved still false, so nothing is written.
      if (event == zq::rt::kTimer && ABORTALL) break;
      if (event != zq::rt::kAccepted) continue;
      if (w_.Field() == df::Save) {
        // TakeChanged must run before the save, or the values typed into the controls would never
        // reach content_.record. The save shows its own failure dialog, so its result is not
        // checked and Run returns true even when the write failed.
        shown_.TakeChanged(w_);
        SaveFolderFileContent(content_, path_);
        saved = true;
        break;
      }
      if (w_.Field() == df::Ok) break;
    }
    w_.Close();
    return saved;
  }

 private:
  void BindControls() {
    // Each control is bound to one field of the record, and the three lists go through
    // ChoiceBinding with the window and their control number.
    DUNEFILE& r = content_.record;
    w_.Use(df::Icon, Bind(r.ICON));
    w_.Use(df::Allign, ChoiceBinding(r.ALLIGN, w_, df::Allign));
    w_.Use(df::Scale, Bind(r.SCALE));
    w_.Use(df::IDX, Bind(r.IDX));
    w_.Use(df::IDY, Bind(r.IDY));
    w_.Use(df::MediaUrl, Bind(r.MURL));
    w_.Use(df::IView, ChoiceBinding(r.IVIEW, w_, df::IView));
    w_.Use(df::Cols, Bind(r.COLS));
    w_.Use(df::Rows, Bind(r.ROWS));
    w_.Use(df::Top, Bind(r.TOP));
    w_.Use(df::Bot, Bind(r.BOT));
    w_.Use(df::FSize, ChoiceBinding(r.FSIZE, w_, df::FSize));
    w_.Use(df::BgPath, Bind(r.BGPATH));
    w_.Use(df::BgX, Bind(r.BGX));
    w_.Use(df::BgY, Bind(r.BGY));
    w_.Use(df::BgW, Bind(r.BGW));
    w_.Use(df::BgH, Bind(r.BGH));
    w_.Use(df::IfPath, Bind(r.IFPATH));
    w_.Use(df::IfX, Bind(r.IFX));
    w_.Use(df::IfY, Bind(r.IFY));
    w_.Use(df::IfW, Bind(r.IFW));
    w_.Use(df::IfH, Bind(r.IFH));
    w_.Use(df::Text, Bind(r.TEXT));
  }

  zq::rt::Window w_;
  FolderFileContent& content_;
  std::string path_;
  // Shows the record in the controls before the loop and takes back the changed ones at Save.
  EditedControls shown_;
};

}  // namespace

bool VIEWDF(const ExplorerPanel& panel, int32_t row, HWND owner, HWND otherList) {
  std::optional<zq::rt::Record> entry = panel.Entry(row);
  // A row that yields no entry, or an entry that is not a folder file, returns false with no
  // dialog and no form.
  if (!entry || QPANELF.FT(*entry) != EntryType::FolderFile) return false;
  const std::string path = panel.PathOf(*entry);
  FolderFileContent content;
  uint32_t systemError = 0;
  const int16_t read = ReadFolderFileContent(content, path, &systemError);
  // Every read failure is shown in a dialog owned by owner and returns false before any form is
  // made.
  if (read < 0) {
    const std::string details = read == kForeignEncoding ? path + " - " + kForeignEncodingReason
                                                         : FailureDetails(path, systemError);
    ERRORMSG("Error Reading dune_folder.txt", "ViewDF", details, read, kOkOnly, 0, owner);
    return false;
  }
  FolderFileForm form(content, path);
  return form.Run(owner, otherList);
}
