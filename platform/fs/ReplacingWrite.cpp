// WriteReplacing and CopyFileA: every whole-file write of the layer, the one way it writes a
// file whole: a new file beside the target, renamed over it.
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

std::string FolderOf(const std::string& posix) {
  std::size_t slash = posix.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : posix.substr(0, slash);
}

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

// The POSIX path of a write's ANSI target as resolve finds it, or empty with the last error
// set: a path ending in a separator names a folder, refused.
std::string TargetOf(const char* path, std::string (*resolve)(const char*) = ResolveOrFail) {
  if (path && EndsInSeparator(path)) {
    Fail(ERROR_ACCESS_DENIED);
    return {};
  }
  return resolve(path);
}

// The name a replacing write renames its new file over, and the file standing there now.
struct Landing {
  std::string path;               // POSIX
  std::optional<struct stat> old;  // the file replaced; none for a new name or a link replaced
};

// Where a write to the POSIX path lands, or false with the last error set: a folder or a file
// the running user could not open for writing (its mode bits, owner or ACL) is refused as
// access denied, a device, FIFO or socket as not a regular file, a file open without delete
// sharing as a sharing violation. A link is the landing itself (AtLink::Replace, or a link
// leading nowhere), or the file it leads to (AtLink::Follow).
bool LandingOf(const std::string& posix, AtLink atLink, Landing* landing) {
  landing->path = posix;
  landing->old.reset();
  struct stat st {};
  if (lstat(posix.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;  // a new name: its folder decides
    return FailErrno(errno, FsOp::Create, posix);
  }
  if (S_ISLNK(st.st_mode)) {
    if (atLink == AtLink::Replace || stat(posix.c_str(), &st) != 0) return true;
    char* real = realpath(posix.c_str(), nullptr);
    if (!real) return FailErrno(errno, FsOp::Create, posix);
    landing->path = real;
    std::free(real);
  }
  if (S_ISDIR(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (!S_ISREG(st.st_mode)) return Fail(ERROR_CANT_ACCESS_FILE);
  // Read-only bits refuse root too; the access check counts the owner and ACLs for the rest.
  if (ReadOnlyFile(st)) return Fail(ERROR_ACCESS_DENIED);
  if (faccessat(AT_FDCWD, landing->path.c_str(), W_OK, AT_EACCESS) != 0)
    return FailErrno(errno, FsOp::Create, landing->path);
  if (!DeleteShared(landing->path, st)) return Fail(ERROR_SHARING_VIOLATION);
  landing->old = st;
  return true;
}

// Makes a new file beside landing.path, lets fill write it (false with errno set), gives it
// mode (else the mode of a new file, where the file system keeps one) and the old file's owner
// where allowed, and renames it over landing.path (never over an existing name with
// noReplace). The first write into a folder removes the temporaries that killed writers left
// there. On failure the new file is removed, landing.path stays as it was and the last error
// is set from op.
bool ReplaceAt(const Landing& landing, std::optional<mode_t> mode, bool noReplace, FsOp op,
               const std::function<bool(int fd)>& fill) {
  const std::string folder = FolderOf(landing.path);
  RemoveLeftOnce(folder);
  TemporaryFile temporary;
  if (!temporary.Create(folder)) return FailErrno(errno, op, temporary.path());
  const int fd = temporary.descriptor();
  bool ok = fill(fd);
  // Only a privileged writer can keep another owner; else the new file is the writer's.
  [[maybe_unused]] const int owned = ok && landing.old ? fchown(fd, landing.old->st_uid, landing.old->st_gid) : 0;
  if (ok) ok = fchmod(fd, mode.value_or(temporary.newFileMode())) == 0 || !mode;
  // No sync before the rename: the file systems in use order a rename that replaces a file
  // after the new file's data.
  if (ok) ok = temporary.RenameOver(landing.path, noReplace);
  return ok || FailErrno(errno, op, landing.path);
}

// WriteReplacing at the POSIX target; false for none.
bool WriteWhole(const std::string& posix, std::string_view bytes, AtLink atLink) {
  if (posix.empty()) return false;
  Landing landing;
  if (!LandingOf(posix, atLink, &landing)) return false;
  std::optional<mode_t> mode;
  if (landing.old) mode = landing.old->st_mode & 07777;
  return ReplaceAt(landing, mode, false, FsOp::Create, [&](int fd) { return WriteAll(fd, bytes); });
}

}  // namespace

bool WriteReplacing(const char* path, std::string_view bytes, AtLink atLink) {
  return WriteWhole(TargetOf(path), bytes, atLink);
}

bool WriteReplacingExactly(const char* path, std::string_view bytes) {
  return WriteWhole(TargetOf(path, ExactlyOrFail), bytes, AtLink::Replace);
}

}  // namespace zq::fs

using namespace zq::fs;

bool CopyFileA(const char* source, const char* target, bool failIfExists) {
  HANDLE from = CreateFileA(source, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  if (from == INVALID_HANDLE_VALUE) return false;
  struct Closer {
    HANDLE h;
    ~Closer() { CloseHandle(h); }
  } closer{from};
  const int in = DescriptorOf(from);
  struct stat src {};
  if (fstat(in, &src) != 0) return FailErrno(errno, FsOp::Copy, {});
  if (!S_ISREG(src.st_mode)) return Fail(ERROR_CANT_ACCESS_FILE);  // a device or FIFO has no size to copy
  const std::string dst = TargetOf(target);
  if (dst.empty()) return false;
  struct stat old {};
  if (lstat(dst.c_str(), &old) == 0) {
    if (failIfExists) return Fail(ERROR_FILE_EXISTS);
    if (SameFile(old, src)) return Fail(ERROR_SHARING_VIOLATION);  // onto itself
  }
  Landing landing;
  if (!LandingOf(dst, AtLink::Replace, &landing)) return false;
  // A new file takes the source's bits; a replaced one keeps its own, read-only as the source.
  mode_t mode = src.st_mode & 07777;
  if (landing.old) mode = (landing.old->st_mode & 07777) & (ReadOnlyFile(src) ? ~0222 : ~0);
  return ReplaceAt(landing, mode, failIfExists, FsOp::Copy, [&](int fd) {
    if (!CopyBytes(in, fd, src.st_size)) return false;
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    return futimens(fd, times) == 0;
  });
}
