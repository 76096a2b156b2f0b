// What the explorer's window, commands and dialogs share inside the explorer area.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/Explorer.h"
#include "app/PictureRules.h"
#include "zqplatform/messages.h"

// What a copy or copy-convert makes in the other folder (FMODE): its icon or its background.
enum COPYTARGET : uint8_t { kCopyAsIcon = 1, kCopyAsBackground = 2 };
// A conversion's copy mode: F6 converts under the picture's own name, F7 into the other
// folder's icon or background (FMODE).
enum COPYMODE : uint8_t { kConvertUnderItsName = 0, kConvertAsIconOrBackground = 1 };

// The open window the commands run in: their dialogs and messages open over it, centred on it,
// it redraws its panels between the steps of a group command, and it holds the copy mode.
class CommandWindow {
 public:
  virtual HWND Owner() const = 0;
  virtual void Centre(HWND dialog) = 0;
  virtual void RedrawPanels() = 0;
  virtual COPYTARGET CopyTarget() const = 0;

 protected:
  ~CommandWindow() = default;
};

// The options of a conversion (CG); the defaults are those of a conversion without the
// options window.
struct CONVERTOPTIONS {
  uint8_t AAI = 1;
  ResizeMode SRESIZE = ResizeMode::None;
  int32_t WIDTH = 0;
  int32_t HEIGHT = 0;
  uint8_t KAR = 0;
  PictureFilter SFILTER = PictureFilter::Fast;
};

namespace hostlib {
class ConversionPool;
}

// The file commands (F5 to F8 and Del), each on the panel it acts on with the other panel as
// its target, run in the explorer's open window: what fails is told over that window.
class FileCommands {
 public:
  FileCommands(Explorer& explorer, CommandWindow& window) : ex_(explorer), window_(window) {}

  void COPYITEM(ExplorerPanel& source, int32_t row);
  void CONVERTITEM(ExplorerPanel& source, int32_t row, COPYMODE copyMode);
  void MKDIR(ExplorerPanel& panel);
  void DELETEITEM(ExplorerPanel& panel, int32_t row);
  // After a command changed the panel's folder: the panel lists it again, and so does the
  // other panel when it shows the same folder.
  void Changed(ExplorerPanel& panel);

 private:
  void ConvertMarked(ExplorerPanel& source);
  void ConvertOne(ExplorerPanel& source, uint32_t row, COPYMODE copyMode, const CONVERTOPTIONS& options,
                  hostlib::ConversionPool& pool);
  void ListAgainWhereShown(const ExplorerPanel& changed);
  void Report(std::string_view message, std::string_view procedure, std::string_view details, int32_t code);

  Explorer& ex_;
  CommandWindow& window_;
};

// The dialogs of the commands, centred over the explorer; each closes as cancelled at its
// next timer tick once ABORTALL is set.
bool ASKCONVERTOPTIONS(CommandWindow& over, CONVERTOPTIONS& options);  // P15$CWIN: false when cancelled
std::optional<std::string> ASKFOLDERNAME(CommandWindow& over);      // P18$ASKWIN: the entry's text; none on Esc
bool ASKDELETE(CommandWindow& over);                                // P11$ASKWIN: true for OK

// Why a new folder's name cannot be made inside the panel's folder; empty when it can.
std::string FOLDERNAMEFAULT(std::string_view name);

// Why a folder typed into a path field is not shown: a name the file layer cannot hold as it
// stands (the folder without it is another one), or no folder there; a stay when neither. A
// path longer than a panel holds is left to FILLPANEL.
PANELMOVE TYPEDFOLDERREFUSAL(std::string_view folder);

// The folder when it stands on disk, else its nearest parent that does; the folder itself
// when none does (its drive is gone).
std::string NEARESTFOLDER(std::string_view folder);

// Whether two Windows-view paths name the same file (the same path, another spelling of it,
// or a link to it).
bool SAMEFILE(std::string_view first, std::string_view second);
