// The folder that holds the running program's executable.
#include <filesystem>
#include <system_error>

#include "zqplatform/system.h"

namespace zq::sys {

std::string ProgramFolder() {
  std::error_code error;
  // The system's own link to the executable, whatever folder the process was started in and
  // whatever link it was started through.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute()) return {};
  const std::filesystem::path folder = program.parent_path();
  if (!std::filesystem::is_directory(folder, error)) return {};
  std::string posix = folder.string();
  if (posix.back() != '/') posix += '/';
  return posix;
}

}  // namespace zq::sys
