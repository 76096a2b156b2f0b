/*
 * Reads whole regular files into memory under a byte cap and refuses devices, FIFOs and sockets.
 * ReadOpenFile checks the type of an open descriptor and reads it in chunks from offset zero.
 * ReadRegularPosixFile (opened by POSIX path) and ReadRegularFile (opened through CreateFileA)
 * both pass their descriptor to it and close it afterwards.
 */
#include "RegularFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

#include "ErrorMap.h"
#include "FileDescriptor.h"

namespace zq::fs {
namespace {

// Each pread asks for at most 65536 bytes.
constexpr uint64_t kChunk = 1 << 16;

}  // namespace

bool SpecialFileAt(const std::string& posixPath) {
  struct stat st {};
  return stat(posixPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

DWORD ReadOpenFile(int fd, uint64_t limit, PastLimit past, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  if (fstat(fd, &st) != 0) return WinError(errno, FsOp::ReadWrite, {});
  if (S_ISDIR(st.st_mode)) return ERROR_ACCESS_DENIED;
  if (!S_ISREG(st.st_mode)) return ERROR_CANT_ACCESS_FILE;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  if (past == PastLimit::Refuse && size > limit) return ERROR_FILE_TOO_LARGE;
  // One byte past the limit tells a file that grew beyond it.
  const uint64_t wanted = past == PastLimit::Refuse ? std::min(limit, UINT64_MAX - 1) + 1 : limit;
  try {
    // Example: a 100-byte file with limit 1000 under Refuse gives wanted 1001 and reserves
    // min(65636, 1001) = 1001 bytes.
    bytes.reserve(static_cast<std::size_t>(std::min(size + kChunk, wanted)));
    while (bytes.size() < wanted) {
      const std::size_t done = bytes.size();
      const std::size_t count = static_cast<std::size_t>(std::min(kChunk, wanted - done));
      bytes.resize(done + count);
      const ssize_t n = pread(fd, bytes.data() + done, count, static_cast<off_t>(done));
      // Shrinks the string back to the bytes actually read, so an interrupted or failed read
      // leaves no unread bytes in it.
      bytes.resize(done + static_cast<std::size_t>(n > 0 ? n : 0));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return WinError(errno, FsOp::ReadWrite, {});
      // End of file before wanted is reached is success, even if the file shrank after fstat.
      if (n == 0) return ERROR_SUCCESS;
    }
  } catch (const std::bad_alloc&) {
    // Assigning an empty string, unlike clear(), can release the partly grown buffer.
    bytes = {};
    return ERROR_NOT_ENOUGH_MEMORY;
  }
  // Under Refuse the loop ends only after limit+1 bytes were read. Example: limit 10 and a file
  // that grew to 20 read 11 bytes, giving ERROR_FILE_TOO_LARGE.
  return past == PastLimit::Refuse ? ERROR_FILE_TOO_LARGE : ERROR_SUCCESS;
}

}  // namespace zq::fs

DWORD zq::fs::ReadRegularPosixFile(const std::string& posixPath, uint64_t limit, std::string& bytes, PastLimit past) {
  bytes.clear();
  if (SpecialFileAt(posixPath)) return ERROR_CANT_ACCESS_FILE;
  // Without waiting, should a FIFO take the file's place after the look.
  const int fd = open(posixPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return WinError(errno, FsOp::Open, posixPath);
  const DWORD error = ReadOpenFile(fd, limit, past, bytes);
  close(fd);
  return error;
}

bool zq::fs::RegularFileAt(const char* path) {
  DWORD error = ERROR_SUCCESS;
  // A null or unresolvable path leaves posix empty, which gives false, and the resolve error is
  // dropped.
  const std::string posix = path ? ResolvePath(path, &error) : std::string();
  struct stat st {};
  return !posix.empty() && stat(posix.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> zq::fs::ReadRegularFile(const char* path, uint64_t limit) {
  // A reader never keeps a writer from putting the new file in place.
  const HANDLE file =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, 0);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  const DWORD error = ReadOpenFile(DescriptorOf(file), limit, PastLimit::Refuse, bytes);
  CloseHandle(file);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return std::nullopt;
  }
  return bytes;
}
