// Deleting, moving, copying, folders, attributes and the file-status query, by path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "EntryCalls.h"
#include "ErrorMap.h"
#include "FileInfo.h"
#include "PathResolver.h"
#include "ShareTable.h"
#include "zqplatform/charset.h"
#include "zqplatform/codepage.h"
#include "zqplatform/files.h"

namespace zq::fs {
namespace {

// True when two paths of one file name one folder entry (they differ at most in case), not
// two hard links of it.
bool SameEntry(const std::string& a, const std::string& b) {
  auto split = [](const std::string& p) {
    std::size_t slash = p.find_last_of('/');
    if (slash == std::string::npos) return std::pair<std::string, std::string>(".", p);
    return std::pair<std::string, std::string>(slash == 0 ? "/" : p.substr(0, slash), p.substr(slash + 1));
  };
  auto [folderA, leafA] = split(a);
  auto [folderB, leafB] = split(b);
  struct stat fa {}, fb {};
  return stat(folderA.c_str(), &fa) == 0 && stat(folderB.c_str(), &fb) == 0 && SameFile(fa, fb) &&
         zq::text::CompareNoCase(zq::text::Utf8ToAnsi(leafA), zq::text::Utf8ToAnsi(leafB)) == 0;
}

// An entry's own status and, for a symbolic link, the status of what it leads to (none when
// it leads nowhere).
struct EntryStatus {
  struct stat own {};
  std::optional<struct stat> target;
  bool IsLink() const { return S_ISLNK(own.st_mode); }
  bool IsLinkToFolder() const { return IsLink() && target && S_ISDIR(target->st_mode); }
};
std::optional<EntryStatus> StatusAt(const Place& place) {
  EntryStatus status;
  if (fstatat(place.folder.get(), place.name.c_str(), &status.own, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  struct stat target {};
  if (status.IsLink() && fstatat(place.folder.get(), place.name.c_str(), &target, 0) == 0) status.target = target;
  return status;
}

bool Unlinked(const Place& place, int flags, FsOp op) {
  return unlinkat(place.folder.get(), place.name.c_str(), flags) == 0 || FailErrno(errno, op, {});
}

bool MakeFolderOf(const std::optional<Place>& place) { return place && MakeFolderAt(*place); }

}  // namespace

bool StandsExactly(const char* path) {
  const std::string posix = ExactlyOrFail(path);
  struct stat st {};
  return !posix.empty() && lstat(posix.c_str(), &st) == 0;
}

bool CreateFolderExactly(const char* path) {
  const std::string posix = ExactlyOrFail(path);
  return !posix.empty() && MakeFolderOf(PlaceOfPath(posix));
}

// A link goes as a link: one to a folder by RemoveFolderAt, any other (a dangling one too) here.
bool DeleteAt(const Place& place) {
  const std::optional<EntryStatus> entry = StatusAt(place);
  if (!entry) return FailErrno(errno, FsOp::Delete, {});
  if (entry->IsLink() && !entry->IsLinkToFolder()) return Unlinked(place, 0, FsOp::Delete);
  const struct stat& st = entry->IsLink() ? *entry->target : entry->own;
  if (S_ISDIR(st.st_mode) || ReadOnlyFile(st)) return Fail(ERROR_ACCESS_DENIED);
  if (!DeleteSharedAt(place.folder.get(), place.name, st)) return Fail(ERROR_SHARING_VIOLATION);
  return Unlinked(place, 0, FsOp::Delete);
}

bool MakeFolderAt(const Place& place) {
  if (mkdirat(place.folder.get(), place.name.c_str(), 0777) == 0) return true;
  return errno == ENOENT ? Fail(ERROR_PATH_NOT_FOUND) : FailErrno(errno, FsOp::CreateDir, {});
}

bool RemoveFolderAt(const Place& place) {
  const std::optional<EntryStatus> entry = StatusAt(place);
  if (!entry) return FailErrno(errno, FsOp::RemoveDir, {});
  if (entry->IsLinkToFolder()) return Unlinked(place, 0, FsOp::RemoveDir);
  if (entry->IsLink() && !entry->target) return FailErrno(ENOENT, FsOp::RemoveDir, {});
  const struct stat& st = entry->IsLink() ? *entry->target : entry->own;
  if (!S_ISDIR(st.st_mode)) return Fail(ERROR_DIRECTORY);
  if (!DeleteSharedAt(place.folder.get(), place.name, st)) return Fail(ERROR_SHARING_VIOLATION);
  return Unlinked(place, AT_REMOVEDIR, FsOp::RemoveDir);
}

bool Stat64(const char* path, FileStatus* status) {
  if (path && EndsInSeparator(path) && !NamesRoot(path)) return Fail(ERROR_FILE_NOT_FOUND);
  std::string posix = ResolveOrFail(path);
  if (posix.empty()) return false;
  struct stat st {};
  if (stat(posix.c_str(), &st) != 0) return FailErrno(errno, FsOp::Query, posix);
  if (status) *status = {AttributesOf(st), S_ISDIR(st.st_mode) ? 0 : static_cast<uint64_t>(st.st_size),
                         FileTimeOf(st.st_mtim)};
  return true;
}

}  // namespace zq::fs

using namespace zq::fs;

bool DeleteFileA(const char* path) {
  const std::string posix = ResolveOrFail(path);
  if (posix.empty()) return false;
  if (EndsInSeparator(path)) {
    // Such a path names a folder only, which is not deleted as a file.
    struct stat st {};
    return stat((posix + "/").c_str(), &st) == 0 ? Fail(ERROR_ACCESS_DENIED) : FailErrno(errno, FsOp::Delete, posix);
  }
  const std::optional<Place> place = PlaceOfPath(posix);
  return place && DeleteAt(*place);
}

bool MoveFileA(const char* source, const char* target) {
  return MoveFileExA(source, target, MOVEFILE_COPY_ALLOWED);
}

bool MoveFileExA(const char* source, const char* target, DWORD flags) {
  const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
  std::string src = ResolveOrFail(source);
  if (src.empty()) return false;
  std::string dst = ResolveOrFail(target);
  if (dst.empty()) return false;
  struct stat st {};
  if (lstat(src.c_str(), &st) != 0) return FailErrno(errno, FsOp::Move, src);
  struct stat tst {};
  const bool targetExists = lstat(dst.c_str(), &tst) == 0;
  if (targetExists && SameFile(tst, st) && SameEntry(src, dst)) {
    // Only the case differs: the target keeps the name as written.
    std::string name(target);
    std::size_t cut = name.find_last_of("\\/");
    std::size_t slash = dst.find_last_of('/');
    std::string leaf = zq::text::AnsiToUtf8(cut == std::string::npos ? name : name.substr(cut + 1));
    dst = (slash == std::string::npos ? std::string() : dst.substr(0, slash + 1)) + leaf;
    if (dst == src) return true;
    if (rename(src.c_str(), dst.c_str()) != 0) return FailErrno(errno, FsOp::Move, dst);
    return true;
  }
  if (!S_ISDIR(st.st_mode) && !DeleteShared(src, st)) return Fail(ERROR_SHARING_VIOLATION);
  if (replace && targetExists) {
    if (S_ISDIR(st.st_mode) || S_ISDIR(tst.st_mode) || ReadOnlyFile(tst)) return Fail(ERROR_ACCESS_DENIED);
    if (!DeleteShared(dst, tst)) return Fail(ERROR_SHARING_VIOLATION);
    if (SameFile(tst, st)) {
      // The target is another name of the same file: only the source's name goes.
      if (unlink(src.c_str()) != 0) return FailErrno(errno, FsOp::Move, src);
      return true;
    }
  }
  const int moved = replace ? rename(src.c_str(), dst.c_str())
                            : renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE);
  if (moved == 0) return true;
  if (errno == EXDEV && !S_ISDIR(st.st_mode) && (flags & MOVEFILE_COPY_ALLOWED)) {
    if (!CopyFileA(source, target, !replace)) return false;
    if (unlink(src.c_str()) != 0) return FailErrno(errno, FsOp::Move, src);
    return true;
  }
  return FailErrno(errno, FsOp::Move, errno == ENOENT ? dst : src);
}

bool CreateDirectoryA(const char* path) {
  const std::string posix = ResolveOrFail(path);
  return !posix.empty() && MakeFolderOf(PlaceOfPath(posix));
}

bool RemoveDirectoryA(const char* path) {
  const std::string posix = ResolveOrFail(path);
  if (posix.empty()) return false;
  const std::optional<Place> place = PlaceOfPath(posix);
  return place && RemoveFolderAt(*place);
}

DWORD GetFileAttributesA(const char* path) {
  std::string posix = ResolveOrFail(path);
  if (posix.empty()) return INVALID_FILE_ATTRIBUTES;
  struct stat link {};
  const DWORD linkBit = lstat(posix.c_str(), &link) == 0 && S_ISLNK(link.st_mode) ? FILE_ATTRIBUTE_REPARSE_POINT : 0;
  struct stat st {};
  if (stat(posix.c_str(), &st) != 0) {
    if (linkBit != 0) return FILE_ATTRIBUTE_ARCHIVE | linkBit;  // a link that leads nowhere
    FailErrno(errno, FsOp::Query, posix);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st) | linkBit;
}

bool SetFileAttributesA(const char* path, DWORD attributes) {
  std::string posix = ResolveOrFail(path);
  if (posix.empty()) return false;
  struct stat st {};
  if (stat(posix.c_str(), &st) != 0) return FailErrno(errno, FsOp::Query, posix);
  if (S_ISDIR(st.st_mode)) return true;
  mode_t mode = st.st_mode & 07777;
  mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~0222) : (mode | 0200);
  if (chmod(posix.c_str(), mode) != 0) return FailErrno(errno, FsOp::Query, posix);
  return true;
}
