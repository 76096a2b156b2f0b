// Removing the temporary files whose writer is gone: a file of the temporary pattern that
// stands as a writer leaves it is taken only with its writer's lock, and removed only while its
// name still leads to the file locked.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>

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

// A folder as it was made: its device and inode, and its birth time where the file system
// keeps one, so that a folder made later in the place of a removed one, which may get its
// inode, is another.
using FolderKey = std::tuple<uint32_t, uint32_t, uint64_t, int64_t, uint32_t>;
std::optional<FolderKey> KeyOf(int folder) {
  struct statx st {};
  if (statx(folder, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &st) != 0) return std::nullopt;
  const bool born = (st.stx_mask & STATX_BTIME) != 0;
  return FolderKey{st.stx_dev_major, st.stx_dev_minor, st.stx_ino, born ? st.stx_btime.tv_sec : 0,
                   born ? st.stx_btime.tv_nsec : 0};
}

// The folders this process cleaned.
class CleanedFolders {
 public:
  static CleanedFolders& Instance() {
    static CleanedFolders folders;
    return folders;
  }
  // True the first time for a folder (and again once the record has grown large).
  bool Add(const FolderKey& folder) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (folders_.size() >= kMostKept) folders_.clear();
    return folders_.insert(folder).second;
  }

 private:
  static constexpr std::size_t kMostKept = 1 << 16;
  std::mutex lock_;
  std::set<FolderKey> folders_;
};

}  // namespace

void RemoveLeftIn(int listing) {
  if (const std::optional<FolderKey> key = KeyOf(listing)) CleanedFolders::Instance().Add(*key);
  DIR* entries = fdopendir(listing);
  if (!entries) {
    close(listing);
    return;
  }
  while (const dirent* entry = readdir(entries)) {
    if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
    if (IsReplacingTemporary(entry->d_name)) RemoveIfLeft(dirfd(entries), entry->d_name);
  }
  closedir(entries);
}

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
  const int descriptor = OpenFolder(folder);
  if (descriptor < 0) return false;
  RemoveLeftIn(descriptor);
  return true;
}

void RemoveLeftOnce(int folder) {
  const std::optional<FolderKey> key = KeyOf(folder);
  if (!key || !CleanedFolders::Instance().Add(*key)) return;
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing >= 0) RemoveLeftIn(listing);
}

}  // namespace zq::fs
