// The folder lock is flock on a descriptor of the folder, kept open by the object and closed
// on exec, so that programs started meanwhile do not inherit it.
#include "zqplatform/folderlock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "ErrorMap.h"
#include "FileInfo.h"
#include "OpenFolder.h"
#include "PathResolver.h"

namespace zq::fs {

std::unique_ptr<FolderLock> FolderLock::Take(const char* path) {
  const int descriptor = OpenFolder(path);
  if (descriptor < 0) return nullptr;
  int result;
  do result = flock(descriptor, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int cause = errno;
    close(descriptor);
    if (cause == EWOULDBLOCK) Fail(ERROR_LOCK_VIOLATION);
    else FailErrno(cause, FsOp::Open, {});
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(descriptor));
}

bool FolderLock::StandsAt(const char* path) const {
  const std::string posix = ResolveOrFail(path);
  if (posix.empty()) return false;
  struct stat there {}, held {};
  if (stat(posix.c_str(), &there) != 0) return FailErrno(errno, FsOp::Query, posix);
  if (!S_ISDIR(there.st_mode)) return Fail(ERROR_DIRECTORY);
  if (fstat(descriptor_, &held) != 0) return FailErrno(errno, FsOp::Query, posix);
  if (!SameFile(there, held)) return Fail(ERROR_FILE_INVALID);
  return true;
}

FolderLock::~FolderLock() { close(descriptor_); }

}  // namespace zq::fs
