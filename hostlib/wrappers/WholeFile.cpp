/*
 * Writes and reads whole files for the host after trimming blanks from both ends of the name. A
 * write returns the byte count, or a code that tells a full disk from any other failure; a read
 * hands its limit on to zq::fs::ReadRegularFile.
 */
#include "hostlib/WholeFile.h"

#include <string>

#include "zqplatform/files.h"

namespace {

// A name as the file object takes it: without surrounding blanks.
std::string NameOf(std::string_view file) {
  while (!file.empty() && file.front() == ' ') file.remove_prefix(1);
  while (!file.empty() && file.back() == ' ') file.remove_suffix(1);
  return std::string(file);
}

}  // namespace

int32_t WRITEWHOLEFILE(std::string_view file, std::string_view bytes) {
  if (zq::fs::WriteReplacing(NameOf(file).c_str(), bytes)) return static_cast<int32_t>(bytes.size());
  return GetLastError() == ERROR_DISK_FULL ? kWholeFileDiskFull : kWholeFileNotWritten;
}

std::optional<std::string> READWHOLEFILE(std::string_view file, uint64_t limit) {
  return zq::fs::ReadRegularFile(NameOf(file).c_str(), limit);
}
