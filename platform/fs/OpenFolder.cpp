#include "OpenFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "ErrorMap.h"
#include "PathResolver.h"

namespace zq::fs {

int OpenFolder(const char* path) {
  const std::string resolved = ResolveOrFail(path);
  if (resolved.empty()) return -1;
  const int descriptor = open(resolved.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    struct stat st {};
    if (errno == ENOTDIR && stat(resolved.c_str(), &st) == 0) Fail(ERROR_DIRECTORY);  // a file, not a folder
    else FailErrno(errno, FsOp::Open, resolved);
  }
  return descriptor;
}

}  // namespace zq::fs
