// The folders of a catalog: its top folder, the index folders and the entries.
#include <string>

#include "CatalogErrors.h"
#include "CatalogRecords.h"
#include "app/FolderFile.h"
#include "app/Catalogs.h"
#include "app/Helpers.h"
#include "app/MainWindow.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Procedures.h"
#include "hostlib/Wrappers.h"
#include "zqplatform/files.h"
#include "zqplatform/handles.h"

namespace {

using orvid::catalogs::AddBackground;
using orvid::catalogs::IndexRecord;
using orvid::catalogs::ShowErrorAndStop;
using orvid::catalogs::ShowErrorAndGoOn;

constexpr uint8_t kQuiet = 1;

std::string Chars(const PASSSETTINGS& s, std::string_view picture) {
  return s.INIPATH + "Chars\\" + std::string(picture);
}

// Copies a picture, announced on the status line.
int32_t CopyAnnounced(FILEIO& file, const std::string& source, const std::string& target) {
  UPDATESTATUS(0, "Copying " + source);
  return file.COPY(source, target, 0);
}

// A record counts only when SCRIPT and CNACT are non-zero, CN has a length, and its MTYPE is of
// the catalog's kind. WRITECATALOG skips any other record with an empty outcome.
bool Belongs(const zq::rt::RecordRef& r, CatalogKind kind) {
  if (QDIRF.SCRIPT(r) == 0 || QDIRF.CNACT(r) == 0 || TLEN(QDIRF.CN(r)) == 0) return false;
  const FolderMedia type = QDIRF.MTYPE(r);
  return kind == CatalogKind::Audio ? IsAudioFolder(type) : IsVideoFolder(type);
}

// "A" to "Z" by the name's first character, upper-cased; "0" for any other.
std::string IndexOf(std::string_view name) {
  // An empty name gives 0. Only ASCII letters count: amadeus gives A and 2001 gives 0. A name that
  // starts with any other byte, such as one of an accented letter, also gives 0.
  char first = name.empty() ? '0' : name.front();
  if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
  return first >= 'A' && first <= 'Z' ? std::string(1, first) : std::string("0");
}

// The entry folder under index, named name or, where an entry of that name stands already,
// name followed by " (2)", " (3)" ...; 0 and its path, or the system's code of the failure.
int32_t MakeEntryFolder(FILEIO& file, const std::string& index, const std::string& name, std::string& made) {
  // The loop ends only when a folder is made or on an error other than already-exists. With Season
  // 1 and Season 1 (2) standing, the third try makes Season 1 (3). made keeps the last path tried,
  // for the error's details.
  for (int copy = 1;; ++copy) {
    made = CHECKPATH(index + (copy == 1 ? name : name + " (" + std::to_string(copy) + ")"));
    if (file.CREATEDIR(made) == 0) return 0;
    const int32_t code = file.GETLASTSYSTEMERROR();
    if (code != ERROR_ALREADY_EXISTS) return code;
  }
}

// One entry folder with its file, under the catalog's index folder, which is made first unless
// it stands.
CatalogOutcome Entry(FILEIO& file, const std::string& catalog, const std::string& index, const std::string& name,
                     DUNEFILE record, std::string_view writeError, const PASSSETTINGS& s) {
  const std::string under = catalog + index + "\\";
  // MAKEDIR runs for every entry, and an index folder that already stands is not an error. A stop
  // from it ends the entry. An error it went on from, such as a picture not copied, stays in
  // outcome and is returned after the entry is written.
  CatalogOutcome outcome = MAKEDIR(under, index, s);
  if (outcome.stopped) return outcome;
  std::string folder;
  if (const int32_t code = MakeEntryFolder(file, under, name, folder); code != 0) {
    return ShowErrorAndStop("Error Creating Movie Folder.", "WriteCatalog",
                            FailureDetails(folder, static_cast<uint32_t>(code)), code);
  }
  const std::string path = folder + std::string(kFolderFileName);
  // A negative result is the failure. The system's last error then gives the reason shown with the
  // file's path.
  if (const int32_t result = WRITEDUNEFILE(record, path, kQuiet); result < 0) {
    return ShowErrorAndStop(writeError, "WriteCatalog", FailureDetails(path, GetLastError()), result);
  }
  return outcome;
}

}  // namespace

CatalogOutcome MAKEROOTDIR(std::string_view path, CatalogKind kind, const PASSSETTINGS& s) {
  FILEIO file;
  const std::string folder = CHECKPATH(WithoutTrailingBlanks(path));
  // The folder of exactly the catalog's name: one whose name differs only in case is the
  // user's, and the catalog's is made beside it. Something that stands in the folder's place
  // and is not a folder is not made one.
  if (!zq::fs::CreateFolderExactly(folder.c_str())) {
    const DWORD code = GetLastError();
    // Already-exists passes only when the path is a folder. Anything else stops with
    // kFolderNotCreated as the code, and the system's code goes into the details.
    if (code != ERROR_ALREADY_EXISTS || !IsFolder(folder)) {
      return ShowErrorAndStop("Error Creating Folder.", "MakeRootDir", FailureDetails(folder, code), kFolderNotCreated);
    }
  }
  const bool audio = kind == CatalogKind::Audio;
  const std::string main = Chars(s, audio ? ".MainA.aai" : ".MainV.aai");
  // Only the audio copy is announced on the status line. The video picture is copied without an
  // announcement.
  const int32_t mainCopy =
      audio ? CopyAnnounced(file, main, folder + ".Main.aai") : file.COPY(main, folder + ".Main.aai", 0);
  if (mainCopy != 0) {
    const uint32_t error = static_cast<uint32_t>(file.GETLASTSYSTEMERROR());
    return ShowErrorAndStop("Error Copying .Main.aai", "MakeRootDir",
                            CopyFailureDetails(main, folder + ".Main.aai", error), mainCopy);
  }
  // The kind's own background, then the shared one, each where the program folder has it.
  bool withBackground = false;
  // A source that is missing or has no bytes is skipped quietly. Only the kind's own picture turns
  // on the root record's background. The shared picture is copied for MAKEDIR, which points the
  // index folders at it.
  if (s.ST.CATBG.ACT != 0) {
    const struct {
      std::string source, target;
      bool own;
    } backgrounds[] = {{Chars(s, audio ? ".BackA.aai" : ".BackV.aai"), folder + ".Back.aai", true},
                       {Chars(s, ".BackS.aai"), folder + ".BackS.aai", false}};
    for (const auto& b : backgrounds) {
      if (!HasBytes(file, b.source)) continue;
      if (const int32_t result = CopyAnnounced(file, b.source, b.target); result != 0) {
        const uint32_t error = static_cast<uint32_t>(file.GETLASTSYSTEMERROR());
        return ShowErrorAndStop("Error Copying Background.", "MakeRootDir",
                                CopyFailureDetails(b.source, b.target, error), result);
      }
      withBackground = withBackground || b.own;
    }
  }
  UPDATESTATUS(0, "Create Dune Folder");
  // The root folder uses the CAT1 layout, while the index folders use CAT2 in MAKEDIR.
  DUNEFILE record = IndexRecord(".Main.aai", s.ST.CAT1);
  if (withBackground) AddBackground(record, ".Back.aai", s.ST.CATBG);
  const std::string filePath = folder + std::string(kFolderFileName);
  if (const int32_t result = WRITEDUNEFILE(record, filePath, kQuiet); result < 0) {
    return ShowErrorAndStop("Error Writing dune_folder", "MakeRootDir", FailureDetails(filePath, GetLastError()),
                            result);
  }
  return {};
}

CatalogOutcome MAKEDIR(std::string_view path, std::string_view index, const PASSSETTINGS& s) {
  FILEIO file;
  const std::string folder = CHECKPATH(WithoutTrailingBlanks(path));
  // When GETFILESIZE reports 0 for the path, the call ends with an empty outcome and makes
  // nothing.
  if (file.GETFILESIZE(folder) == 0) return {};
  UPDATESTATUS(0, "Create Catalog " + std::string(index));
  if (file.CREATEDIR(folder) != 0) {
    const int32_t code = file.GETLASTSYSTEMERROR();
    // A folder that stands is reused, so MAKEDIR can run for each entry and again in the cleaning
    // step.
    if (code != ERROR_ALREADY_EXISTS) {
      return ShowErrorAndStop("Error Creating Folder.", "MakeDir", FailureDetails(folder, static_cast<uint32_t>(code)),
                              code);
    }
  }
  const std::string picture = "." + std::string(index) + ".aai";
  // A failed picture copy is shown but does not stop. The call returns before the folder file is
  // written, which leaves the index folder without one.
  if (const int32_t result = file.COPY(Chars(s, picture), folder + picture, 0); result != 0) {
    const uint32_t error = static_cast<uint32_t>(file.GETLASTSYSTEMERROR());
    return ShowErrorAndGoOn("Error Copying " + picture, "MakeDir",
                            CopyFailureDetails(Chars(s, picture), folder + picture, error), result);
  }
  DUNEFILE record = IndexRecord(picture, s.ST.CAT2);
  // The background link is relative, one folder up. It is added only when the parent holds the
  // shared picture with bytes.
  if (s.ST.CATBG.ACT != 0 && HasBytes(file, GETUPDIR(folder) + ".BackS.aai")) {
    AddBackground(record, "../.BackS.aai", s.ST.CATBG);
  }
  const std::string filePath = folder + std::string(kFolderFileName);
  if (const int32_t result = WRITEDUNEFILE(record, filePath, kQuiet); result < 0) {
    return ShowErrorAndStop("Error Writing dune_folder", "MakeDir", FailureDetails(filePath, GetLastError()), result);
  }
  return {};
}

CatalogOutcome WRITECATALOG(const zq::rt::RecordRef& r, std::string_view path, std::string_view root,
                            CatalogKind kind, const PASSSETTINGS& s) {
  if (!Belongs(r, kind)) return {};
  const std::string relative = FIXPATH(QDIRF.DIRNAME(r), root);
  // name is the last folder of the relative path; it is empty for media in the root itself.
  const std::string name = GETSUBDIR(relative);
  if (name.empty()) return {};  // media in the root itself: no entry of its own
  std::string link = relative;
  for (char& c : link)
    if (c == '\\') c = '/';
  link = "../../.." + link;

  DUNEFILE entry;
  const std::string folder = QDIRF.Folder(r);
  entry.ICON = link + NameOnDisk(folder + WithoutTrailingBlanks(QDIRF.CN(r)));
  entry.ALLIGN = "center";
  // Only a folder of one video links its file. Any other folder's media_url is the folder link
  // itself, as with a film in several parts.
  entry.MURL = link + (QDIRF.MTYPE(r) == FolderMedia::OneVideo ? WithoutTrailingBlanks(QDIRF.MNAME(r)) : std::string());

  FILEIO file;
  const std::string catalog = CHECKPATH(WithoutTrailingBlanks(path));
  // The letter index is written first, and (All) only if that did not stop. Add merges the two,
  // keeping the last error and any stop.
  CatalogOutcome outcome = Entry(file, catalog, IndexOf(name), name, entry, "Error Writing dune_folder.txt", s);
  if (!outcome.stopped) outcome.Add(Entry(file, catalog, "(All)", name, entry, "Error Writing dune_folder", s));
  return outcome;
}
