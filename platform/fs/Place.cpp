#include "Place.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "ErrorMap.h"
#include "PathResolver.h"
#include "zqplatform/codepage.h"

namespace zq::fs {
namespace {

constexpr int kFolder = O_PATH | O_DIRECTORY;

bool Stands(int folder, const std::string& name) {
  struct stat st {};
  return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The name of folder that the ANSI name stands for: itself (UTF-8) where it stands, else the
// one that matches it case-blind, else itself.
std::string NameIn(int folder, const std::string& ansi) {
  const std::string exact = zq::text::AnsiToUtf8(ansi);
  if (Stands(folder, exact)) return exact;
  const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return exact;
  return FindNoCaseIn(listing, ansi).value_or(exact);
}

std::string Joined(const std::vector<std::string>& ansi, std::size_t count) {
  std::string joined;
  for (std::size_t i = 0; i < count; ++i) joined += (i ? "/" : "") + zq::text::AnsiToUtf8(ansi[i]);
  return joined;
}

// No descriptor, with the last error set.
OwnedDescriptor Failed(DWORD error) {
  Fail(error);
  return OwnedDescriptor();
}

// The folder of the first count names, each by its exact name where all stand so, else found
// name by name; none with the last error set.
OwnedDescriptor FolderBelow(int root, const std::vector<std::string>& names, std::size_t count, Mounts mounts) {
  OwnedDescriptor exact(OpenBeneath(root, Joined(names, count), kFolder, mounts));
  if (exact) return exact;
  if (errno != ENOENT) return Failed(BeneathError(errno));
  OwnedDescriptor at(fcntl(root, F_DUPFD_CLOEXEC, 0));
  for (std::size_t i = 0; i < count; ++i) {
    OwnedDescriptor next(OpenBeneath(at.get(), NameIn(at.get(), names[i]), kFolder, mounts));
    if (!next) {
      // A missing name is kept as written, unless the Windows view could not make it.
      const bool unmade = std::any_of(names.begin() + static_cast<std::ptrdiff_t>(i), names.end(),
                                      [](const std::string& name) { return EndsInBlankOrDot(name); });
      return Failed(unmade && errno == ENOENT ? ERROR_INVALID_NAME : BeneathError(errno));
    }
    at = std::move(next);
  }
  return at;
}

}  // namespace

DWORD BeneathError(int err) {
  switch (err) {
    case ELOOP: return ERROR_STOPPED_ON_SYMLINK;
    case EXDEV: return ERROR_MOUNT_POINT_NOT_RESOLVED;
    case ENOENT:
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    default: return WinError(err, FsOp::Open, {});
  }
}

std::optional<Place> PlaceOfPath(const std::string& posix) {
  const std::size_t slash = posix.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : posix.substr(0, slash);
  Place place{OwnedDescriptor(open(folder.c_str(), kFolder | O_CLOEXEC)),
              slash == std::string::npos ? posix : posix.substr(slash + 1)};
  if (!place.folder) {
    Fail(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : WinError(errno, FsOp::Open, folder));
    return std::nullopt;
  }
  if (place.name.empty()) place.name = ".";  // the root itself
  return place;
}

std::optional<Place> PlaceBelow(int root, std::string_view relative, LastName last, Mounts mounts) {
  DWORD error = ERROR_SUCCESS;
  const std::optional<std::vector<std::string>> names = NamesBelow(relative, &error);
  if (!names) {
    Fail(error);
    return std::nullopt;
  }
  if (names->empty()) return Place{OwnedDescriptor(fcntl(root, F_DUPFD_CLOEXEC, 0)), "."};
  Place place{FolderBelow(root, *names, names->size() - 1, mounts), {}};
  if (!place.folder) return std::nullopt;
  const std::string& ansi = names->back();
  place.name = last == LastName::Exactly ? zq::text::AnsiToUtf8(ansi) : NameIn(place.folder.get(), ansi);
  // The Windows view makes no name that ends in a blank or a dot; one that stands is addressed.
  if (EndsInBlankOrDot(ansi) && !Stands(place.folder.get(), place.name)) {
    Fail(ERROR_INVALID_NAME);
    return std::nullopt;
  }
  return place;
}

int OpenPlace(const Place& place, int flags, Mounts mounts) {
  return OpenBeneath(place.folder.get(), place.name, flags, mounts);
}

}  // namespace zq::fs
