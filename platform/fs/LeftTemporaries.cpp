// Removing the temporary files whose writer is gone: a file of the temporary pattern that
// stands as a writer leaves it is taken only with its writer's lock, and removed only while its
// name still leads to the file locked.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <unordered_set>

#include "FileInfo.h"
#include "OpenFolder.h"
#include "TemporaryFile.h"
#include "zqplatform/files.h"

namespace zq::fs {
namespace {

// A regular file of one name, the running user's with the writer's mode, the way a writer's
// file stands; a link, a folder, a device, a pipe, another name of a file, another user's file
// or one of another mode (a read-only one among them) is never one.
bool StandsAsTemporary(int folder, const char* name, struct stat* st) {
  return fstatat(folder, name, st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st->st_mode) && st->st_nlink == 1 &&
         st->st_uid == geteuid() && (st->st_mode & 07777) == kTemporaryMode;
}

// Removes the temporary name in the open folder when its writer is gone.
void RemoveIfLeft(int folder, const char* name) {
  struct stat named {};
  if (!StandsAsTemporary(folder, name, &named)) return;
  const int file = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (file < 0) return;  // one that cannot be opened cannot be locked: it stays
  struct stat opened {}, now {};
  if (fstat(file, &opened) == 0 && SameFile(opened, named) && flock(file, LOCK_EX | LOCK_NB) == 0 &&
      StandsAsTemporary(folder, name, &now) && SameFile(now, opened)) {
    unlinkat(folder, name, 0);
  }
  close(file);
}

// Removes the left temporaries of the open folder, and closes it.
void RemoveLeftIn(int folder) {
  DIR* listing = fdopendir(folder);
  if (!listing) {
    close(folder);
    return;
  }
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    if (IsReplacingTemporary(entry->d_name)) RemoveIfLeft(dirfd(listing), entry->d_name);
  }
  closedir(listing);
}

// The folders this process cleaned, by POSIX path.
class CleanedFolders {
 public:
  static CleanedFolders& Instance() {
    static CleanedFolders folders;
    return folders;
  }
  // True the first time for a folder (and again once the record has grown large).
  bool Add(const std::string& posixFolder) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (folders_.size() >= kMostKept) folders_.clear();
    return folders_.insert(posixFolder).second;
  }

 private:
  static constexpr std::size_t kMostKept = 1 << 16;
  std::mutex lock_;
  std::unordered_set<std::string> folders_;
};

std::string WithoutFinalSlash(std::string posix) {
  while (posix.size() > 1 && posix.back() == '/') posix.pop_back();
  return posix;
}

}  // namespace

bool IsReplacingTemporaryIn(const char* folder, std::string_view name) {
  if (!IsReplacingTemporary(name)) return false;
  const int descriptor = OpenFolder(folder);
  if (descriptor < 0) return false;
  struct stat st {};
  const bool temporary = StandsAsTemporary(descriptor, std::string(name).c_str(), &st);
  close(descriptor);
  return temporary;
}

bool RemoveLeftTemporaries(const char* folder) {
  std::string posix;
  const int descriptor = OpenFolder(folder, &posix);
  if (descriptor < 0) return false;
  CleanedFolders::Instance().Add(WithoutFinalSlash(posix));
  RemoveLeftIn(descriptor);
  return true;
}

void RemoveLeftOnce(const std::string& posixFolder) {
  if (!CleanedFolders::Instance().Add(WithoutFinalSlash(posixFolder))) return;
  const int descriptor = open(posixFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) RemoveLeftIn(descriptor);
}

}  // namespace zq::fs
