#include "hostlib/WholeFile.h"

#include <string>

#include "zqplatform/files.h"

int32_t WRITEWHOLEFILE(std::string_view file, std::string_view bytes) {
  while (!file.empty() && file.front() == ' ') file.remove_prefix(1);
  while (!file.empty() && file.back() == ' ') file.remove_suffix(1);
  if (zq::fs::WriteReplacing(std::string(file).c_str(), bytes)) return static_cast<int32_t>(bytes.size());
  return GetLastError() == ERROR_DISK_FULL ? kWholeFileDiskFull : kWholeFileNotWritten;
}
