// A folder's entries read out of the runtime's listing queue.
#include "app/Helpers.h"
#include "zqplatform/handles.h"
#include "zqruntime/dirlist.h"

std::vector<FolderEntry> ListFolder(const std::string& folder) {
  zq::rt::Queue listing(zq::rt::DirectoryLayout());
  zq::rt::ListDirectory(folder + "*.*", listing);
  const zq::rt::DirectoryFields& f = zq::rt::DirectoryView();
  std::vector<FolderEntry> entries;
  entries.reserve(listing.Records());
  for (uint32_t i = 1; i <= listing.Records(); ++i) {
    const zq::rt::Record r = *listing.Peek(i);
    // The name as stored: read as text, it would lose its trailing blanks, which on disk are
    // part of a name ("Twin " beside "Twin").
    entries.push_back({std::string(f.NAME.Stored(r)), f.SIZE(r), (f.ATTRIB(r) & zq::rt::kAttrDirectory) != 0,
                       f.ISLINK(r) != 0});
  }
  return entries;
}

std::optional<std::vector<FolderEntry>> ReadFolder(const std::string& folder) {
  std::vector<FolderEntry> listed = ListFolder(folder);
  if (!listed.empty()) return listed;
  const DWORD error = GetLastError();
  if (IsFolder(folder) && (GETROOT(folder) != folder || error == ERROR_ACCESS_DENIED)) {
    // A folder that stands and lists nothing was refused to the user, whatever name the
    // listing found missing.
    const bool refused = error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    SetLastError(refused ? ERROR_ACCESS_DENIED : error);
    return std::nullopt;
  }
  return listed;
}
