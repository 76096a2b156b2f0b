#include "Beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include "FileInfo.h"
#include "OwnedDescriptor.h"

namespace zq::fs {
namespace {

// False once the system said it has no openat2.
std::atomic<bool> systemResolvesBeneath{true};

std::vector<std::string> NamesOf(const std::string& relative) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t slash = std::min(relative.find('/', start), relative.size());
    if (slash > start && relative.compare(start, slash - start, ".") != 0)
      names.push_back(relative.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

int OpenInOneCall(int folder, const std::string& relative, int flags, Mounts mounts) {
  open_how how{};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | (mounts == Mounts::Stop ? RESOLVE_NO_XDEV : 0);
  const char* name = relative.empty() ? "." : relative.c_str();
  int descriptor;
  // EAGAIN: a rename elsewhere on the disk raced the lookup.
  do descriptor = static_cast<int>(syscall(SYS_openat2, folder, name, &how, sizeof how));
  while (descriptor < 0 && (errno == EINTR || errno == EAGAIN));
  return descriptor;
}

// The last name opened as asked, once the walk found it (at, of status st) in parent: opened
// again without following a link, and taken only while it is still the file the walk found.
int Reopened(int parent, const std::string& name, const struct stat& st, int flags) {
  const int descriptor = openat(parent, name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return -1;
  struct stat now {};
  if (fstat(descriptor, &now) == 0 && SameFile(now, st)) return descriptor;
  close(descriptor);
  errno = ENOENT;  // another file took the name meanwhile
  return -1;
}

}  // namespace

int WalkBeneath(int folder, const std::string& relative, int flags, Mounts mounts) {
  struct stat top {};
  if (fstat(folder, &top) != 0) return -1;
  const std::vector<std::string> names = NamesOf(relative);
  if (names.empty()) return openat(folder, ".", flags | O_CLOEXEC);
  OwnedDescriptor parent(fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!parent) return -1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    if (name == "..") {
      errno = EXDEV;  // nothing leads up and out
      return -1;
    }
    OwnedDescriptor at(openat(parent.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!at || fstat(at.get(), &st) != 0) return -1;
    if (S_ISLNK(st.st_mode)) {
      errno = ELOOP;
      return -1;
    }
    if (mounts == Mounts::Stop && st.st_dev != top.st_dev) {
      errno = EXDEV;
      return -1;
    }
    const bool last = i + 1 == names.size();
    if (!S_ISDIR(st.st_mode) && (!last || (flags & O_DIRECTORY))) {
      errno = ENOTDIR;
      return -1;
    }
    if (last) return Reopened(parent.get(), name, st, flags);
    parent = std::move(at);
  }
  return -1;  // not reached: the last name returns
}

int OpenBeneath(int folder, const std::string& relative, int flags, Mounts mounts) {
  if (systemResolvesBeneath) {
    const int descriptor = OpenInOneCall(folder, relative, flags, mounts);
    if (descriptor >= 0 || errno != ENOSYS) return descriptor;
    systemResolvesBeneath = false;
  }
  return WalkBeneath(folder, relative, flags, mounts);
}

}  // namespace zq::fs
