// A held root's calls: each path below the root becomes a place found from the root's
// descriptor (Place.h), where the calls by path act too.
#include "zqplatform/heldroot.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "EntryCalls.h"
#include "ErrorMap.h"
#include "PathResolver.h"
#include "Place.h"
#include "ReplacingWrite.h"
#include "TemporaryFile.h"
#include "zqplatform/codepage.h"
#include "zqplatform/folderlock.h"

namespace zq::fs {
namespace {

// The names of the folder open for reading (listing, which the call closes), "." and ".."
// left out, in byte order; none with errno set.
std::optional<std::vector<std::string>> NamesIn(int listing) {
  DIR* folder = fdopendir(listing);
  if (!folder) {
    const int cause = errno;
    close(listing);
    errno = cause;
    return std::nullopt;
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  const int cause = errno;
  closedir(folder);
  if (cause != 0) {
    errno = cause;
    return std::nullopt;
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A link is removed as a link, never entered; any other file as DeleteFileA deletes it.
bool RemovedEntry(const Place& place, const struct stat& st) {
  if (!S_ISLNK(st.st_mode)) return DeleteAt(place);
  return unlinkat(place.folder.get(), place.name.c_str(), 0) == 0 || FailErrno(errno, FsOp::Delete, {});
}

// One tree deletion: the folder at a place, which stands as a folder, and all below it.
class TreeDeletion {
 public:
  explicit TreeDeletion(const std::function<bool(const Undeleted&)>& failed) : failed_(failed) {}

  // path: the folder's Windows-view path, ending in "\". False once the deletion ends.
  bool Folder(const Place& place, const std::string& path) {
    Place inside{OwnedDescriptor(OpenPlace(place, O_PATH | O_DIRECTORY, Mounts::Stop)), {}};
    if (!inside.folder) return Told(path, BeneathError(errno), true);
    const int listing = openat(inside.folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::optional<std::vector<std::string>> names = listing < 0 ? std::nullopt : NamesIn(listing);
    if (!names) return Told(path, WinError(errno, FsOp::Open, {}), true);
    for (const std::string& name : *names) {
      inside.name = name;
      const std::string below = path + zq::text::Utf8ToAnsi(name);
      struct stat st {};
      if (fstatat(inside.folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
      if (S_ISDIR(st.st_mode)) {
        if (!Folder(inside, below + "\\")) return false;
      } else if (!RemovedEntry(inside, st) && !Told(below, GetLastError(), false)) {
        return false;
      }
    }
    return RemoveFolderAt(place) || Told(path, GetLastError(), true);
  }

  // Tells the failure; a folder's ends the deletion, a file's as the answer says.
  bool Told(const std::string& path, DWORD error, bool folder) { return failed_({path, error, folder}) && !folder; }

 private:
  const std::function<bool(const Undeleted&)>& failed_;
};

class ChangeSeam {
 public:
  static ChangeSeam& Instance() {
    static ChangeSeam seam;
    return seam;
  }
  void Set(std::function<void(std::string_view)> seam) {
    const std::lock_guard hold(lock_);
    seam_ = std::move(seam);
    set_ = static_cast<bool>(seam_);
  }
  void Pass(std::string_view path) {
    if (!set_) return;
    std::function<void(std::string_view)> seam;
    {
      const std::lock_guard hold(lock_);
      seam = seam_;
    }
    if (seam) seam(path);
  }

 private:
  std::mutex lock_;
  std::function<void(std::string_view)> seam_;
  std::atomic<bool> set_{false};
};

// The part of a path below the root (its Windows-view path), or none for a path elsewhere.
std::optional<std::string_view> Below(std::string_view root, std::string_view path) {
  while (EndsInSeparator(root)) root.remove_suffix(1);
  if (!path.starts_with(root) || (path.size() > root.size() && !EndsInSeparator(path.substr(0, root.size() + 1)))) {
    return std::nullopt;
  }
  return path.substr(root.size());
}

// The place of a path below the root (root: its Windows-view path, descriptor: the folder),
// or none with the last error set.
std::optional<Place> PlaceUnder(int descriptor, std::string_view root, std::string_view path, LastName last,
                                Mounts mounts) {
  ChangeSeam::Instance().Pass(path);
  const std::optional<std::string_view> relative = Below(root, path);
  if (!relative) {
    Fail(ERROR_ACCESS_DENIED);
    return std::nullopt;
  }
  return PlaceBelow(descriptor, *relative, last, mounts);
}

}  // namespace

void SetChangeSeam(std::function<void(std::string_view path)> seam) { ChangeSeam::Instance().Set(std::move(seam)); }

HeldRoot::HeldRoot(const FolderLock& lock, std::string_view path)
    : descriptor_(fcntl(lock.descriptor_, F_DUPFD_CLOEXEC, 0)), path_(path) {}

HeldRoot::~HeldRoot() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool HeldRoot::Write(std::string_view path, std::string_view bytes, LastName last) const {
  if (EndsInSeparator(path)) return Fail(ERROR_ACCESS_DENIED);  // a folder's path, refused as by path
  const std::optional<Place> place = PlaceUnder(descriptor_, path_, path, last, Mounts::Cross);
  return place && WriteAt(*place, bytes);
}

bool HeldRoot::Copy(const char* source, std::string_view target) const {
  CopySource from;
  if (!from.Open(source)) return false;
  if (EndsInSeparator(target)) return Fail(ERROR_ACCESS_DENIED);
  const std::optional<Place> place = PlaceUnder(descriptor_, path_, target, LastName::AsFound, Mounts::Cross);
  return place && CopyAt(from, *place, false);
}

bool HeldRoot::MakeFolder(std::string_view path, LastName last) const {
  const std::optional<Place> place = PlaceUnder(descriptor_, path_, path, last, Mounts::Cross);
  return place && MakeFolderAt(*place);
}

bool HeldRoot::Delete(std::string_view path, LastName last) const {
  const std::optional<Place> place = PlaceUnder(descriptor_, path_, path, last, Mounts::Cross);
  return place && DeleteAt(*place);
}

bool HeldRoot::RemoveLeftTemporaries(std::string_view folder) const {
  const std::optional<Place> place = PlaceUnder(descriptor_, path_, folder, LastName::AsFound, Mounts::Cross);
  if (!place) return false;
  const int listing = OpenPlace(*place, O_RDONLY | O_DIRECTORY, Mounts::Cross);
  if (listing < 0) return Fail(errno == ENOTDIR ? ERROR_DIRECTORY : BeneathError(errno));
  RemoveLeftIn(listing);
  return true;
}

std::optional<std::string> HeldRoot::ReadingName(std::string_view path) const {
  const std::optional<std::string_view> relative = Below(path_, path);
  DWORD refused = ERROR_SUCCESS;
  const std::optional<std::vector<std::string>> names = relative ? NamesBelow(*relative, &refused) : std::nullopt;
  if (!names) return std::nullopt;
  std::string name = ProcEntry(descriptor_);
  for (const std::string& below : *names) name += "/" + below;
  return name;
}

bool HeldRoot::DeleteTree(std::string_view folder, const std::function<bool(const Undeleted&)>& failed) const {
  std::string path(folder);
  while (EndsInSeparator(path)) path.pop_back();
  path += "\\";
  TreeDeletion deletion(failed);
  const std::optional<Place> place = PlaceUnder(descriptor_, path_, path, LastName::Exactly, Mounts::Stop);
  // A folder missing on the way: no folder of that name stands.
  if (!place) return GetLastError() == ERROR_PATH_NOT_FOUND || deletion.Told(path, GetLastError(), true);
  struct stat st {};
  if (fstatat(place->folder.get(), place->name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return true;
  if (S_ISLNK(st.st_mode)) return RemovedEntry(*place, st) || deletion.Told(path, GetLastError(), true);
  return !S_ISDIR(st.st_mode) || deletion.Folder(*place, path);
}

}  // namespace zq::fs
