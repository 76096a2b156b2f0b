// Deleting a folder and everything below it, below the job's root (heldroot.h): symbolic links
// are removed as links, the folder's own place included, and never entered, nor is another
// disk mounted at the folder or below it, so nothing outside the tree is touched. The folder
// is the one of exactly its name, never a neighbour of another case.
#include <optional>
#include <string>

#include "app/Catalogs.h"
#include "app/Helpers.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Procedures.h"
#include "hostlib/Wrappers.h"

namespace {

// A name that could not go, shown unless its kind is quiet, with the system's reason; false
// when the user cancels.
bool GoOn(const zq::fs::Undeleted& u, uint8_t& quiet) {
  bool silenced = quiet != 0;
  const uint8_t answer =
      AskUnlessSilenced(silenced, u.folder ? "Error Removing Folder." : "Error Deleting File.", "DeleteTree",
                        FailureDetails(u.path, u.error), u.folder ? kFolderNotRemoved : kFileNotDeleted);
  quiet = silenced ? 1 : 0;
  return answer != kCancel;
}

}  // namespace

int16_t DELETETREE(const zq::fs::HeldRoot& root, std::string_view path, uint8_t quiet, zq::fs::Undeleted* first) {
  uint8_t quietFiles = quiet, quietFolders = quiet;
  return DELETETREE2(root, path, quietFiles, quietFolders, first);
}

int16_t DELETETREE2(const zq::fs::HeldRoot& root, std::string_view path, uint8_t& quietFiles, uint8_t& quietFolders,
                    zq::fs::Undeleted* first) {
  if (TLEN(path) == 0) return -1;
  std::optional<zq::fs::Undeleted> told, last;
  const bool deleted = root.DeleteTree(CHECKPATH(WithoutTrailingBlanks(path)), [&](const zq::fs::Undeleted& u) {
    if (!told) told = u;
    last = u;
    return GoOn(u, u.folder ? quietFolders : quietFiles);
  });
  if (deleted) return 0;
  if (first && told) *first = *told;
  // The code of what ended the deletion: a folder not removed, or the file the user stopped at.
  return static_cast<int16_t>(last && !last->folder ? kFileNotDeleted : kFolderNotRemoved);
}
