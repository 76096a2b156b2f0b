// The one way the layer writes a file whole: a new file in the target's folder, held open by
// its descriptor, renamed over the target's name there once complete.
#include "ReplacingWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "ErrorMap.h"
#include "FileDescriptor.h"
#include "FileInfo.h"
#include "PathResolver.h"
#include "ShareTable.h"
#include "TemporaryFile.h"
#include "zqplatform/files.h"

namespace zq::fs {
namespace {

// Room for size bytes first, so that a full disk fails before anything is written.
bool Reserve(int fd, off_t size) {
  return size == 0 || fallocate(fd, 0, 0, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

bool WriteAll(int fd, std::string_view bytes) {
  if (!Reserve(fd, static_cast<off_t>(bytes.size()))) return false;
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Copies an open file's bytes to another; the target ends up the source's size.
bool CopyBytes(int from, int to, off_t size) {
  if (!Reserve(to, size)) return false;
  off_t done = 0;
  while (done < size) {
    loff_t in = done, out = done;
    ssize_t n = copy_file_range(from, &in, to, &out, static_cast<std::size_t>(size - done), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
      char buf[1 << 16];
      ssize_t r = pread(from, buf, sizeof buf, done);
      if (r <= 0) return r == 0;
      if (pwrite(to, buf, static_cast<std::size_t>(r), done) != r) return false;
      done += r;
      continue;
    }
    if (n <= 0) return n == 0;
    done += n;
  }
  return ftruncate(to, size) == 0;
}

// The place of a write's ANSI target as resolve finds it, or none with the last error set: a
// path ending in a separator names a folder, refused. With AtLink::Follow a link at the name
// that leads to a file gives the place of that file.
std::optional<Place> TargetOf(const char* path, std::string (*resolve)(const char*),
                              AtLink atLink = AtLink::Replace) {
  if (path && EndsInSeparator(path)) {
    Fail(ERROR_ACCESS_DENIED);
    return std::nullopt;
  }
  std::string posix = resolve(path);
  if (posix.empty()) return std::nullopt;
  struct stat link {}, target {};
  if (atLink == AtLink::Follow && lstat(posix.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
      stat(posix.c_str(), &target) == 0) {
    char* real = realpath(posix.c_str(), nullptr);
    if (!real) {
      FailErrno(errno, FsOp::Create, posix);
      return std::nullopt;
    }
    posix = real;
    std::free(real);
  }
  return PlaceOfPath(posix);
}

// The file a write at the place replaces, or false with the last error set: a folder or a file
// the running user could not open for writing (its mode bits, owner or ACL) is refused as
// access denied, a device, FIFO or socket as not a regular file, a file open without delete
// sharing as a sharing violation. old is none for a new name, or a link replaced as a link.
bool LandingAt(const Place& place, std::optional<struct stat>* old) {
  old->reset();
  const int folder = place.folder.get();
  const char* name = place.name.c_str();
  struct stat st {};
  if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT || FailErrno(errno, FsOp::Create, {});  // a new name: its folder decides
  }
  if (S_ISLNK(st.st_mode)) return true;
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (!S_ISREG(st.st_mode)) return Fail(ERROR_CANT_ACCESS_FILE);
  // Read-only bits refuse root too; the access check counts the owner and ACLs for the rest.
  if (ReadOnlyFile(st)) return Fail(ERROR_ACCESS_DENIED);
  if (faccessat(folder, name, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) return FailErrno(errno, FsOp::Create, {});
  if (!DeleteSharedAt(folder, place.name, st)) return Fail(ERROR_SHARING_VIOLATION);
  *old = st;
  return true;
}

// Makes a new file in the place's folder, lets fill write it (false with errno set), gives it
// mode (else the mode of a new file, where the file system keeps one) and the old file's owner
// where allowed, and renames it over the place's name (never over an existing name with
// noReplace). The first write into a folder removes the temporaries that killed writers left
// there. On failure the new file is removed, the name stays as it was and the last error is
// set from op.
bool ReplaceAt(const Place& place, const std::optional<struct stat>& old, std::optional<mode_t> mode, bool noReplace,
               FsOp op, const std::function<bool(int fd)>& fill) {
  RemoveLeftOnce(place.folder.get());
  TemporaryFile temporary;
  if (!temporary.Create(place.folder.get())) return FailErrno(errno, op, {});
  const int fd = temporary.descriptor();
  bool ok = fill(fd);
  // Only a privileged writer can keep another owner; else the new file is the writer's.
  [[maybe_unused]] const int owned = ok && old ? fchown(fd, old->st_uid, old->st_gid) : 0;
  if (ok) ok = fchmod(fd, mode.value_or(temporary.newFileMode())) == 0 || !mode;
  // No sync before the rename: the file systems in use order a rename that replaces a file
  // after the new file's data.
  if (ok) ok = temporary.RenameOver(place.name, noReplace);
  return ok || FailErrno(errno, op, {});
}

bool WriteTo(const std::optional<Place>& place, std::string_view bytes) { return place && WriteAt(*place, bytes); }

}  // namespace

bool WriteAt(const Place& place, std::string_view bytes) {
  std::optional<struct stat> old;
  if (!LandingAt(place, &old)) return false;
  std::optional<mode_t> mode;
  if (old) mode = old->st_mode & 07777;
  return ReplaceAt(place, old, mode, false, FsOp::Create, [&](int fd) { return WriteAll(fd, bytes); });
}

CopySource::~CopySource() {
  if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
}

bool CopySource::Open(const char* path) {
  handle_ = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  if (handle_ == INVALID_HANDLE_VALUE) return false;
  if (fstat(descriptor(), &status_) != 0) return FailErrno(errno, FsOp::Copy, {});
  return S_ISREG(status_.st_mode) || Fail(ERROR_CANT_ACCESS_FILE);  // a device or FIFO has no size to copy
}

int CopySource::descriptor() const { return DescriptorOf(handle_); }

bool CopyAt(const CopySource& source, const Place& target, bool failIfExists) {
  const struct stat& src = source.status();
  struct stat there {};
  if (fstatat(target.folder.get(), target.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
    if (failIfExists) return Fail(ERROR_FILE_EXISTS);
    if (SameFile(there, src)) return Fail(ERROR_SHARING_VIOLATION);  // onto itself
  }
  std::optional<struct stat> old;
  if (!LandingAt(target, &old)) return false;
  // A new file takes the source's bits; a replaced one keeps its own, read-only as the source.
  mode_t mode = src.st_mode & 07777;
  if (old) mode = (old->st_mode & 07777) & (ReadOnlyFile(src) ? ~0222 : ~0);
  return ReplaceAt(target, old, mode, failIfExists, FsOp::Copy, [&](int fd) {
    if (!CopyBytes(source.descriptor(), fd, src.st_size)) return false;
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    return futimens(fd, times) == 0;
  });
}

bool WriteReplacing(const char* path, std::string_view bytes, AtLink atLink) {
  return WriteTo(TargetOf(path, ResolveOrFail, atLink), bytes);
}

bool WriteReplacingExactly(const char* path, std::string_view bytes) {
  return WriteTo(TargetOf(path, ExactlyOrFail), bytes);
}

}  // namespace zq::fs

bool CopyFileA(const char* source, const char* target, bool failIfExists) {
  zq::fs::CopySource from;
  if (!from.Open(source)) return false;
  const std::optional<zq::fs::Place> to = zq::fs::TargetOf(target, zq::fs::ResolveOrFail);
  return to && zq::fs::CopyAt(from, *to, failIfExists);
}
