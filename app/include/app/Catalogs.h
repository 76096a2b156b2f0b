// The catalogs "_CatVideo" and "_CatAudio" under the scanned root: per media folder with an
// AAI icon an entry folder under the index of its first letter ("0" for anything outside A to
// Z) and one under "(All)", each holding a "dune_folder.txt" whose links lead back to the
// media ("../../.." and the folder's path below the root). Pictures come from "Chars" under
// INIPATH.
//
// A name two media folders share gets " (2)", " (3)" ... in the index; a media folder in the
// root itself (no name of its own) is left out. Deleting a catalog removes symbolic links as
// links and never enters a linked folder, nor another disk mounted in the catalog.
//
// A catalog is the folder of exactly its name: an entry whose name differs from it only in
// case is the user's, left as it is, and the catalog is made beside it. Where the disk ignores
// case the file system finds that entry under the catalog's name, and it is the catalog.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "app/LockedRoot.h"
#include "app/Pass.h"
#include "zqplatform/heldroot.h"
#include "zqruntime/queue.h"

// A catalog's kind.
enum class CatalogKind : uint8_t { Video = 1, Audio = 2 };

// What a step of a catalog did. Each error is shown as it happens, with Abort only, and put on
// the status line; the step then went on or stopped. Its caller decides what follows.
struct CatalogOutcome {
  std::string error;     // the last error shown on the way; empty when there was none
  bool stopped = false;  // the step ended on its error
  // The outcome of this step followed by next: next's error, when it has one, is the last.
  void Add(const CatalogOutcome& next);
};

// Deletes the catalog of kind under the job's root and builds it anew from q, each write below
// the folder the root holds, and each media folder's entries only while the root stands. Its
// outcome: the error the status line then shows in place of "Ready.", none when it was built
// to its end.
CatalogOutcome REBUILDINDEX(zq::rt::Queue& q, LockedRoot& root, CatalogKind kind, const PASSSETTINGS& s);

// Deletes the folder of exactly its last name below the root and everything below it
// (HeldRoot::DeleteTree): 0 on success or when it does not exist (one of another case is not
// it), -1 for a blank path, else the code of what ended it (a folder not removed, or a file
// the user stopped at). quiet: failures are passed over unshown (the folder's own removal
// then fails). first, when given, receives the first name that could not go and why.
int16_t DELETETREE(const zq::fs::HeldRoot& root, std::string_view path, uint8_t quiet,
                   zq::fs::Undeleted* first = nullptr);
// The worker; the two flags: no message for files, for folders.
int16_t DELETETREE2(const zq::fs::HeldRoot& root, std::string_view path, uint8_t& quietFiles, uint8_t& quietFolders,
                    zq::fs::Undeleted* first);

// The catalog's top folder with its pictures and file; it stops on any error.
CatalogOutcome MAKEROOTDIR(const zq::fs::HeldRoot& root, std::string_view path, CatalogKind kind,
                           const PASSSETTINGS& s);
// One index folder with its picture and file, unless the folder stands already. It goes on
// from a picture that cannot be copied (the folder is then left without its file) and stops
// on any other error.
CatalogOutcome MAKEDIR(const zq::fs::HeldRoot& root, std::string_view path, std::string_view index,
                       const PASSSETTINGS& s);
// The two entries of a folder record (the caller's copy) in the catalog at path under the
// root, unless it does not belong in the catalog of kind; it stops where an index folder or an
// entry stops.
CatalogOutcome WRITECATALOG(const zq::fs::HeldRoot& root, const zq::rt::RecordRef& r, std::string_view path,
                            CatalogKind kind, const PASSSETTINGS& s);
