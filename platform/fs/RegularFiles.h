// Files that are files: a device, FIFO or socket is never opened where the layer wants a file.
#pragma once
#include <cstdint>
#include <string>

#include "zqplatform/files.h"

namespace zq::fs {

// Whether a device, FIFO or socket stands at the POSIX path (a link followed). Opening one
// may wait (a FIFO without a writer) or act on the device, so the layer refuses it by name.
bool SpecialFileAt(const std::string& posixPath);

// The bytes of the file open on fd, read from its start, at most limit of them:
// ERROR_SUCCESS, or ERROR_ACCESS_DENIED for a folder, ERROR_CANT_ACCESS_FILE for anything
// else that is not a regular file, ERROR_FILE_TOO_LARGE past limit with PastLimit::Refuse (by
// its size, and by the bytes read, so a file that grows meanwhile is refused too),
// ERROR_NOT_ENOUGH_MEMORY, or the read's error.
DWORD ReadOpenFile(int fd, uint64_t limit, PastLimit past, std::string& bytes);

}  // namespace zq::fs
