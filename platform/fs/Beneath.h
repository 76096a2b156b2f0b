// Opening a name below a folder held open, from the folder's descriptor alone: never through a
// symbolic link, never above the folder, and where asked never into another file system. What
// happens to the folder's path meanwhile (renamed, another folder or disk put in its place)
// changes nothing: the names are looked up in the folder the descriptor holds.
#pragma once
#include <string>

namespace zq::fs {

// Whether a name may lead into another file system mounted below the folder.
enum class Mounts { Cross, Stop };

// Opens relative (UTF-8 names joined by "/", none of them "." or "..") below the folder with
// the open flags (O_CLOEXEC is added). -1 with errno set: ELOOP where a name on the way, or the
// last, is a symbolic link; EXDEV (Mounts::Stop) where one is the root of a file system mounted
// there; else as openat sets it (ENOENT, ENOTDIR, EACCES ...).
int OpenBeneath(int folder, const std::string& relative, int flags, Mounts mounts);

// The same, one name at a time, each opened without following a link and, for Mounts::Stop,
// its device compared with the folder's: what OpenBeneath does where the system cannot
// resolve a path beneath a folder in one call.
int WalkBeneath(int folder, const std::string& relative, int flags, Mounts mounts);

}  // namespace zq::fs
