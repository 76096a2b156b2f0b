// A folder's entries read out of the runtime's listing queue, an unreadable folder told apart
// from an empty one.
#include "app/Helpers.h"
#include "zqplatform/handles.h"
#include "zqruntime/dirlist.h"

namespace {

// Whether a folder that listed nothing was refused to the user. A folder that stands lists "."
// and ".." unless it is a root, whatever name the listing then found missing; an empty root is
// refused only when the listing says so.
bool Refused(const std::string& folder, DWORD error) {
  return IsFolder(folder) && (GETROOT(folder) != folder || error == ERROR_ACCESS_DENIED);
}

}  // namespace

std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder) {
  zq::rt::Queue listing(zq::rt::DirectoryLayout());
  zq::rt::ListDirectory(folder + "*.*", listing);
  if (listing.Records() == 0) {
    const DWORD error = GetLastError();
    if (Refused(folder, error)) {
      const bool notFound = error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
      SetLastError(notFound ? ERROR_ACCESS_DENIED : error);
      return std::nullopt;
    }
  }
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
