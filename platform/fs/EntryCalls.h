// The calls on one entry at a place (Place.h), by the *at calls: the calls by path and a held
// root's are their callers, so both fail alike.
#pragma once
#include "Place.h"

namespace zq::fs {

// DeleteFileA: a link is deleted as a link, unless it leads to a folder (ERROR_ACCESS_DENIED,
// as for a folder or a read-only file).
bool DeleteAt(const Place& place);
// CreateDirectoryA.
bool MakeFolderAt(const Place& place);
// RemoveDirectoryA: a link to a folder is removed as a link; a file is ERROR_DIRECTORY.
bool RemoveFolderAt(const Place& place);

}  // namespace zq::fs
