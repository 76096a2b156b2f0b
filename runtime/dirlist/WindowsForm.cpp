// A path as the program names paths: in the file layer's Windows view.
#include "zqplatform/codepage.h"
#include "zqplatform/files.h"
#include "zqruntime/dirlist.h"

namespace zq::rt {

std::string WindowsForm(std::string_view path) {
  if (path.empty() || path.front() != '/') return std::string(path);
  std::string windows = zq::fs::ToWindowsPath(zq::text::AnsiToUtf8(path));
  if (path.size() > 1 && path.back() == '/' && windows.back() != '\\') windows += '\\';
  return windows;
}

}  // namespace zq::rt
