// A job's root held open: every write, new folder, deletion and removal of a name below it is
// resolved from the folder's open descriptor, never from its path anew.
//
// HeldRoot holds the folder that a FolderLock holds (a descriptor of its own of that folder),
// under the Windows-view path its holder named it by. Each call takes a path that starts with
// that path and acts on the name below the folder held, wherever the folder now stands: moved
// or renamed, covered by a disk mounted over its path, or with a link or another folder put in
// its place, its names are still its own, and nothing of another folder is reached. A path
// that does not start with the root's is refused (ERROR_ACCESS_DENIED).
//
// Below the root no symbolic link is followed on the way to a name: a folder on the way that is
// a link fails the call with ERROR_STOPPED_ON_SYMLINK, and nothing is written through it. A
// link standing at the last name is itself the entry acted on (replaced as a link, deleted as
// a link), as the calls by path treat it. Another disk mounted below the root is entered by
// the writes, as its folder's path is; the tree deletion never enters one. Names are matched as
// every call of the file layer matches them (files.h): exactly, else case-blind.
//
// Each call is the call by path of files.h it names, and fails as that call fails, with the
// thread's last error set.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "zqplatform/handles.h"

namespace zq::fs {

class FolderLock;

// How a path's last name is found: as every call finds names, or exactly as written (a name of
// another case beside it is another entry where the file system tells case apart; see
// StandsExactly in files.h).
enum class LastName { AsFound, Exactly };

// A name a tree deletion could not remove.
struct Undeleted {
  std::string path;  // Windows view; a folder's ends in "\"
  DWORD error;       // why
  bool folder;
};

// The seam through which a test sees a job change its disk: called on the changing thread
// with the path each call of a held root below is about to change, before anything of the path
// is resolved, so that the test can change the disk at that very moment. Empty: none.
void SetChangeSeam(std::function<void(std::string_view path)> seam);

class HeldRoot {
 public:
  // The folder lock holds, named path.
  HeldRoot(const FolderLock& lock, std::string_view path);
  ~HeldRoot();
  HeldRoot(const HeldRoot&) = delete;
  HeldRoot& operator=(const HeldRoot&) = delete;

  const std::string& path() const { return path_; }

  // WriteReplacing (a link at the name replaced as a link), or WriteReplacingExactly.
  bool Write(std::string_view path, std::string_view bytes, LastName last = LastName::AsFound) const;
  // CopyFileA replacing the target, the source read by its path wherever it stands.
  bool Copy(const char* source, std::string_view target) const;
  // CreateDirectoryA, or CreateFolderExactly.
  bool MakeFolder(std::string_view path, LastName last = LastName::AsFound) const;
  // DeleteFileA, or of the file of exactly the last name.
  bool Delete(std::string_view path, LastName last = LastName::AsFound) const;
  // RemoveLeftTemporaries of the folder.
  bool RemoveLeftTemporaries(std::string_view folder) const;
  // The name by which a reader that opens files by name itself (the image library) reaches the
  // file of a path below the root in the folder held, wherever that folder now stands: the
  // folder's open descriptor as the system names it, then the names below, found as by path.
  // Valid while the held root lives; none for a path not below the root or one that leads up.
  std::optional<std::string> ReadingName(std::string_view path) const;
  // Deletes the folder of exactly the path's last name and everything below it, in each folder
  // its names in byte order, on the root's own disks only: a link is removed as a link, the
  // folder's own place included, and is never entered; a disk mounted at the folder or below
  // it is never entered, its files stay, and it fails as ERROR_MOUNT_POINT_NOT_RESOLVED. A
  // file that cannot go (read-only, in use, ...) is told to failed, whose answer says whether
  // to go on; a folder that cannot be listed, entered or removed is told to it too, and ends
  // the deletion. True when the folder is gone, or no folder of that name stands (a file in
  // its place is left as it is).
  bool DeleteTree(std::string_view folder, const std::function<bool(const Undeleted&)>& failed) const;

 private:
  int descriptor_;
  std::string path_;
};

}  // namespace zq::fs
