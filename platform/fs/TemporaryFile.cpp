#include "TemporaryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "FileInfo.h"
#include "zqplatform/files.h"

namespace zq::fs {
namespace {

constexpr std::string_view kPrefix = ".~";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kDigits = 16;
constexpr int kAttempts = 8;
constexpr mode_t kNewFileMode = 0666;  // less the umask

// A name no other writer of this or another process picks at the same time.
std::string TemporaryName() {
  static const uint64_t process = (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  static std::atomic<uint64_t> counter{0};
  const uint64_t n = process ^ (static_cast<uint64_t>(getpid()) << 40) ^ counter.fetch_add(1);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name(kPrefix);
  for (int shift = 60; shift >= 0; shift -= 4) name += kHex[(n >> shift) & 0xF];
  return name.append(kSuffix);
}

bool ProcessNamesUnnamedFiles() {
  static const bool named = access("/proc/self/fd", X_OK) == 0;
  return named;
}

// Takes the lock without waiting: false only while another holds it. A file system without
// locks gives none to a cleaner either, which then removes nothing there.
bool Hold(int descriptor) {
  int result;
  do result = flock(descriptor, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  return result == 0 || errno != EWOULDBLOCK;
}

}  // namespace

bool IsReplacingTemporary(std::string_view name) {
  if (name.size() != kPrefix.size() + kDigits + kSuffix.size()) return false;
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  for (char c : name.substr(kPrefix.size(), kDigits))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

TemporaryFile::~TemporaryFile() {
  if (named_) unlinkat(folder_.get(), name_.c_str(), 0);
  if (descriptor_ >= 0) close(descriptor_);
}

bool TemporaryFile::Create(int folder, Start start) {
  folder_ = OwnedDescriptor(fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (!folder_) return false;
  name_ = TemporaryName();
  if (start == Start::Unnamed && ProcessNamesUnnamedFiles()) {
    descriptor_ = openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
    if (descriptor_ >= 0) {
      Hold(descriptor_);  // nobody else can reach a file without a name
      MakePrivate();
      return true;
    }
    // EISDIR: a system that does not know unnamed files opens the folder itself.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
  }
  return CreateNamed();
}

void TemporaryFile::MakePrivate() {
  struct stat made {};
  if (fstat(descriptor_, &made) == 0) newFileMode_ = made.st_mode & 07777;
  // A file system without permission bits keeps its own.
  [[maybe_unused]] const int kept = fchmod(descriptor_, kTemporaryMode);
}

bool TemporaryFile::CreateNamed() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) name_ = TemporaryName();
    descriptor_ =
        openat(folder_.get(), name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (descriptor_ < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    MakePrivate();
    // Held, and still under its name: no cleaner took it before the lock.
    struct stat held {}, named {};
    if (Hold(descriptor_) && fstat(descriptor_, &held) == 0 &&
        fstatat(folder_.get(), name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(held, named)) {
      named_ = true;
      return true;
    }
    close(descriptor_);  // the name is the cleaner's to remove
    descriptor_ = -1;
  }
  errno = EEXIST;
  return false;
}

bool TemporaryFile::Name() {
  for (int attempt = 0; !named_ && attempt < kAttempts; ++attempt) {
    if (attempt > 0) name_ = TemporaryName();
    if (linkat(AT_FDCWD, ProcEntry(descriptor_).c_str(), folder_.get(), name_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      named_ = true;
    } else if (errno != EEXIST) {
      return false;
    }
  }
  return named_;
}

bool TemporaryFile::RenameOver(const std::string& target, bool noReplace) {
  const int duplicate = dup(descriptor_);
  if (duplicate < 0 || close(duplicate) != 0 || !Name()) return false;
  const int renamed =
      renameat2(folder_.get(), name_.c_str(), folder_.get(), target.c_str(), noReplace ? RENAME_NOREPLACE : 0);
  if (renamed != 0) return false;
  named_ = false;
  return true;
}

}  // namespace zq::fs
