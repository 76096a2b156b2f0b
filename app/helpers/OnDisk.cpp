// What the file system holds at a path: a file with bytes or not, the name in the case it
// stands in, and whether two paths name one folder.
#include "app/Helpers.h"
#include "hostlib/Procedures.h"
#include "hostlib/Wrappers.h"
#include "zqplatform/codepage.h"
#include "zqplatform/files.h"
#include "zqruntime/dirlist.h"

std::string NameOnDisk(std::string_view path) {
  DWORD error = 0;
  const std::string posix = zq::fs::ResolvePath(path, &error);
  if (posix.empty()) return std::string(path.substr(path.find_last_of("\\/") + 1));
  return zq::text::Utf8ToAnsi(posix.substr(posix.find_last_of('/') + 1));
}

bool HasBytes(FILEIO& file, std::string_view path) { return file.GETFILESIZE(path) > 0; }

bool OneFolderInAnyCase(std::string_view a, std::string_view b) {
  if (a == b) return true;
  DWORD error = 0;
  return zq::fs::ResolvePath(a, &error) == zq::fs::ResolvePath(b, &error);
}

bool SameRootFolder(std::string_view a, std::string_view b) {
  const std::string first = CHECKPATH(zq::rt::WindowsForm(a)), second = CHECKPATH(zq::rt::WindowsForm(b));
  return first.size() == second.size() && COMPARENC(first, second, 0) == 0 && OneFolderInAnyCase(first, second);
}
