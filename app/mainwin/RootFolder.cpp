/*
 * Checks a root before a job: the path, put through CHECKPATH, must begin with a drive letter or a
 * share, and only then is the folder itself asked for on disk.
 */
#include "RootFolder.h"

#include <string>

#include "app/Helpers.h"
#include "hostlib/Procedures.h"
#include "zqplatform/files.h"

namespace {

bool OnADrive(const std::string& path) {
  const auto letter = static_cast<unsigned char>(path[0]);
  return path.size() >= 3 && ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) &&
         path[1] == ':' && path[2] == '\\';
}

bool OnAShare(const std::string& path) { return path.starts_with("\\\\") && !GETROOT(path).empty(); }

}  // namespace

uint32_t RootFolderError(std::string_view root) {
  const std::string path = CHECKPATH(root);
  // "\Films" or "Films" passes neither test, so it gets ERROR_DIRECTORY without any disk access.
  if (!OnADrive(path) && !OnAShare(path)) return ERROR_DIRECTORY;
  return FolderError(path);
}
