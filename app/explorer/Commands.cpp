// The explorer's file commands: copy as icon or background, convert, make a folder and
// delete. The source is the chosen entry of one panel; the target the other panel's folder.
#include "ExplorerParts.h"
#include "app/Explorer.h"
#include "app/Helpers.h"
#include "app/State.h"
#include "app/Text.h"
#include "hostlib/ConversionPool.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Picture.h"
#include "hostlib/Procedures.h"
#include "hostlib/Wrappers.h"
#include "zqplatform/handles.h"
#include "zqruntime/picture.h"
#include "zqruntime/window.h"

namespace {

constexpr const char* kSameFile = "Source and Target are the same File.";

// The other folder's icon or background name, as the settings hold it without trailing blanks.
std::string TargetName(COPYTARGET mode) {
  const SETTINGSGROUP st = ST.Get();
  return WithoutTrailingBlanks(mode == kCopyAsBackground ? st.ABR.NAME : st.ACR.NAME);
}

// The conversion of an entry into the target folder (R$DOCONVITM's source and target).
hostlib::Conversion ConversionOf(const ExplorerPanel& source, const ExplorerPanel& target,
                                 const zq::rt::RecordRef& entry, COPYMODE copyMode, COPYTARGET mode,
                                 const CONVERTOPTIONS& options) {
  std::string into = CHECKPATH(target.Folder());
  if (copyMode == kConvertAsIconOrBackground) {
    into += TargetName(mode) + ".aai";
  } else {
    // The name as listed: a blank before its dot stays.
    const std::string name = QPANELF.NAME(entry);
    into += options.AAI ? GETFILE(name) + ".aai" : name;
  }
  return {source.PathOf(entry), into, GETRESIZE(options.SRESIZE, options.KAR), options.WIDTH, options.HEIGHT,
          GETFILTER(options.SFILTER)};
}

// The row's entry when it is a marked picture.
std::optional<zq::rt::Record> MarkedPicture(const ExplorerPanel& panel, uint32_t row) {
  std::optional<zq::rt::Record> entry = panel.Entry(static_cast<int32_t>(row));
  return entry && QPANELF.SEL(*entry) == 1 && ExplorerPanel::IsPicture(*entry) ? entry : std::nullopt;
}

}  // namespace

void FileCommands::Report(std::string_view message, std::string_view procedure, std::string_view details,
                          int32_t code) {
  ERRORMSG(message, procedure, details, static_cast<int16_t>(code), kOkOnly, 0, window_.Owner());
}

void FileCommands::Changed(ExplorerPanel& panel) {
  panel.ListAgain();
  ListAgainWhereShown(panel);
}

// The other panel lists the changed panel's folder again when it shows that folder too.
void FileCommands::ListAgainWhereShown(const ExplorerPanel& changed) {
  ExplorerPanel& other = ex_.Other(changed);
  if (SAMEFILE(CHECKPATH(changed.Folder()), CHECKPATH(other.Folder()))) other.ListAgain();
}

void FileCommands::COPYITEM(ExplorerPanel& source, int32_t row) {
  std::optional<zq::rt::Record> entry = source.Entry(row);
  if (!entry || !ExplorerPanel::IsPicture(*entry)) return;
  ExplorerPanel& target = ex_.Other(source);
  const std::string from = source.PathOf(*entry);
  const std::string to = CHECKPATH(target.Folder()) + TargetName(window_.CopyTarget()) + "." + QPANELF.EXT(*entry);
  if (SAMEFILE(from, to)) {
    Report(kSameFile, "CopyItem", from, 0);
  } else {
    FILEIO file;
    const int32_t result = file.COPY(from, to, 0);
    if (result != 0) {
      Report("Error Copying.", "CopyItem",
             CopyFailureDetails(from, to, static_cast<uint32_t>(file.GETLASTSYSTEMERROR())), result);
    }
  }
  Changed(target);
}

void FileCommands::CONVERTITEM(ExplorerPanel& source, int32_t row, COPYMODE copyMode) {
  if (copyMode == kConvertUnderItsName && source.FirstMarked() != 0) {
    ConvertMarked(source);
  } else if (std::optional<zq::rt::Record> entry = source.Entry(row); entry && ExplorerPanel::IsPicture(*entry)) {
    hostlib::ConversionPool none({});  // one picture: converted here
    ConvertOne(source, static_cast<uint32_t>(row), copyMode, CONVERTOPTIONS{}, none);
  }
  Changed(ex_.Other(source));
}

// The group conversion with the options the user chose: every marked picture, converted ahead
// on the pool and written here in the panel's order, each unmarked once converted; stops
// between pictures when the program closes.
void FileCommands::ConvertMarked(ExplorerPanel& source) {
  CONVERTOPTIONS options;
  if (!ASKCONVERTOPTIONS(window_, options)) return;
  const ExplorerPanel& target = ex_.Other(source);
  std::vector<hostlib::ConversionPool::Job> jobs;
  for (uint32_t i = 1; i <= source.Entries().Records(); ++i) {
    if (std::optional<zq::rt::Record> entry = MarkedPicture(source, i))
      jobs.push_back({i, ConversionOf(source, target, *entry, kConvertUnderItsName, window_.CopyTarget(), options)});
  }
  hostlib::ConversionPool pool(std::move(jobs));
  for (uint32_t i = 1; i <= source.Entries().Records() && !ABORTALL; ++i) {
    if (MarkedPicture(source, i)) ConvertOne(source, i, kConvertUnderItsName, options, pool);
  }
}

// R$DOCONVITM: the picture of one row into the other folder, from the pool when it was
// converted ahead there under its row; a picture converted under its own name loses its mark.
void FileCommands::ConvertOne(ExplorerPanel& source, uint32_t row, COPYMODE copyMode, const CONVERTOPTIONS& options,
                              hostlib::ConversionPool& pool) {
  std::optional<zq::rt::Record> entry = source.Entry(static_cast<int32_t>(row));
  if (!entry) return;
  const hostlib::Conversion c =
      ConversionOf(source, ex_.Other(source), *entry, copyMode, window_.CopyTarget(), options);
  if (SAMEFILE(c.source, c.target)) {
    Report(kSameFile, "ConvertItem", c.source, 0);
    return;
  }
  const int32_t result = pool.Convert(row, c);
  if (result <= 0) {
    Report("Error Converting.", "ConvertItem", ConversionFailureDetails(c.source, c.target, result, GetLastError()),
           result);
    return;
  }
  if (copyMode == kConvertUnderItsName) {
    source.SetMark(row, false);
    window_.RedrawPanels();
  }
}

void FileCommands::MKDIR(ExplorerPanel& panel) {
  std::optional<std::string> name = ASKFOLDERNAME(window_);
  if (!name) return;
  const std::string clipped = name->substr(0, static_cast<size_t>(TLEN(*name)));
  if (clipped.empty()) return;
  const std::string path = CHECKPATH(panel.Folder()) + clipped;
  if (std::string fault = FOLDERNAMEFAULT(clipped); !fault.empty()) {
    Report(fault, "MKDir", path, 0);
    return;
  }
  // The right panel is where the main window and lazy mode open the media disk's folders, so a
  // folder made there is confirmed: its path before it is made, its result code after.
  const bool right = &panel == &ex_.Right();
  if (right) MBOX(path, 0, 0, window_.Owner());
  FILEIO file;
  const int32_t result = file.CREATEDIR(path);
  if (right) MBOX(zq::rt::WholeText(result), 0, 0, window_.Owner());
  if (result != 0) {
    Report("Error Creating Folder.", "MKDir", FailureDetails(path, static_cast<uint32_t>(file.GETLASTSYSTEMERROR())),
           result);
    return;
  }
  Changed(panel);
}

void FileCommands::DELETEITEM(ExplorerPanel& panel, int32_t row) {
  // Deletes the entry's file (R$DODELITEM); true when it is gone.
  auto deleteOne = [&](const zq::rt::RecordRef& entry) {
    const std::string path = panel.PathOf(entry);
    FILEIO file;
    const int32_t result = file.DELETE(path);
    if (result != 0) {
      Report("Error Deleting.", "DeleteItem", FailureDetails(path, static_cast<uint32_t>(file.GETLASTSYSTEMERROR())),
             result);
    }
    return result == 0;
  };
  if (panel.FirstMarked() != 0) {
    if (!ASKDELETE(window_)) return;
    // Entries that stay marked (a failed deletion) are passed over; the rest are taken in turn.
    uint32_t next = 1;
    for (;;) {
      const uint32_t marked = panel.FirstMarked(next);
      if (marked == 0) break;
      const zq::rt::Record entry = *panel.Entry(static_cast<int32_t>(marked));
      if (!ExplorerPanel::IsDeletable(entry)) {
        panel.SetMark(marked, false);
        next = marked;
      } else if (deleteOne(entry)) {
        panel.Remove(marked);
        next = marked;
      } else {
        next = marked + 1;
      }
      if (ABORTALL) break;
      window_.RedrawPanels();
      zq::rt::Yield();
    }
    ListAgainWhereShown(panel);
    window_.RedrawPanels();
    return;
  }
  std::optional<zq::rt::Record> entry = panel.Entry(row);
  if (!entry || !ExplorerPanel::IsDeletable(*entry)) return;
  if (ST.Get().CONFIRMDELETE && !ASKDELETE(window_)) return;
  if (deleteOne(*entry)) panel.Remove(static_cast<uint32_t>(row));
  ListAgainWhereShown(panel);
}
