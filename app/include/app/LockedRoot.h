// The root a job locked (the pass with its catalogs): whether its path still names the folder
// locked, and every write, new folder and deletion of the job, each resolved below the folder
// locked from its open handle, never from the path anew. So a folder put at the root's path,
// a link or a disk mounted there, or a media folder exchanged for a link, receives nothing of
// the job: a write below a link fails with its reason.
#pragma once
#include <string>
#include <string_view>

#include "zqplatform/folderlock.h"
#include "zqplatform/heldroot.h"

// The job's end when its root is gone.
inline constexpr std::string_view kRootGone = "Root Folder was Removed or Replaced.";

class LockedRoot {
 public:
  // The folder the lock holds, named root (CHECKPATH form) by the job.
  LockedRoot(const zq::fs::FolderLock& lock, std::string_view root);

  // Holds while the root's path names the folder locked. The first time it does not (the
  // folder moved or removed, its disk unmounted, another folder or a link in its place), the
  // job's end is reported once, in a dialog (kRootGone) and on the status line, and Stands() is
  // false from then on.
  bool Stands();
  // The root's path as the job named it.
  const std::string& Path() const { return files_.path(); }
  // The folder locked, for the job's changes below it.
  const zq::fs::HeldRoot& Files() const { return files_; }

 private:
  const zq::fs::FolderLock& lock_;
  zq::fs::HeldRoot files_;
  bool gone_ = false;
};
