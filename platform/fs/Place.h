// A name in a folder held open: where the layer's calls on one entry act, through the *at
// calls relative to the folder's descriptor, so that nothing on the way to it is looked up
// again between a check and the change it decides.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "Beneath.h"
#include "OwnedDescriptor.h"
#include "zqplatform/heldroot.h"

namespace zq::fs {

struct Place {
  OwnedDescriptor folder;  // the folder that holds the name (O_PATH)
  std::string name;        // the entry's name there (UTF-8)
};

// The place of a POSIX path's last name, its folder opened by path (a link on the way
// followed, as every call by path follows it). None with the last error set.
std::optional<Place> PlaceOfPath(const std::string& posix);

// The place of an ANSI path relative to the folder open in root, found from root's descriptor
// alone (Beneath.h): each folder on the way by its exact name, else by the one that matches it
// case-blind, and the last name as last says. None with the last error set: a symbolic link
// on the way ERROR_STOPPED_ON_SYMLINK, another disk mounted on the way (Mounts::Stop)
// ERROR_MOUNT_POINT_NOT_RESOLVED, a missing folder ERROR_PATH_NOT_FOUND, a name that leads up
// ERROR_ACCESS_DENIED, one the Windows view cannot hold ERROR_INVALID_NAME.
std::optional<Place> PlaceBelow(int root, std::string_view relative, LastName last, Mounts mounts);

// The entry at the place opened with flags, never through a link (ELOOP) nor, with
// Mounts::Stop, into another disk (EXDEV); -1 with errno set.
int OpenPlace(const Place& place, int flags, Mounts mounts);

// The Windows error of errno err met on the way below a folder.
DWORD BeneathError(int err);

}  // namespace zq::fs
