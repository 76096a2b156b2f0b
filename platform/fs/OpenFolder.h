// A folder opened by path, for the calls of the layer that work on a folder as a whole.
#pragma once

namespace zq::fs {

// A descriptor of the folder that path names (a Windows-view path, or a POSIX path), open for
// reading and closed on exec; -1 with the thread's last error set: ERROR_DIRECTORY when the
// path names a file, else the path's own error (ERROR_PATH_NOT_FOUND, ERROR_FILE_NOT_FOUND,
// ERROR_ACCESS_DENIED ...).
int OpenFolder(const char* path);

}  // namespace zq::fs
