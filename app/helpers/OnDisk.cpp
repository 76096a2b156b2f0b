// What the file system holds at a path: a link or not, a file with bytes or not, and the name
// in the case it stands in.
#include "app/Helpers.h"
#include "hostlib/Procedures.h"
#include "hostlib/Wrappers.h"
#include "zqplatform/codepage.h"
#include "zqplatform/files.h"
#include "zqruntime/dirlist.h"

LinkKind LinkAt(std::string_view path) {
  const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return LinkKind::None;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? LinkKind::ToFolder : LinkKind::ToOther;
}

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
