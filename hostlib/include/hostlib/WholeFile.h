// A whole file written by the program: the new bytes go beside the file and replace it once
// complete (zq::fs::WriteReplacing), so a failed or killed write leaves the old file byte for
// byte; a link standing at the name is replaced as a link, a hard link's other names keep their
// bytes, and a replaced file keeps its permission bits. A whole file read: a regular file only,
// up to a bound (zq::fs::ReadRegularFile).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The file object's code of a write that failed: -57 when the disk is full, else -52 (the
// file cannot be written there: a folder, a read-only or busy file, no folder for it).
inline constexpr int32_t kWholeFileNotWritten = -52;
inline constexpr int32_t kWholeFileDiskFull = -57;
// The file object's code of a read that failed: the file cannot be opened or read there.
inline constexpr int32_t kWholeFileNotRead = -52;

// Writes bytes as the whole file, named as the file object takes names (without surrounding
// blanks): the number of bytes written, or one of the codes above.
int32_t WRITEWHOLEFILE(std::string_view file, std::string_view bytes);

// The whole file, named as the file object takes names, when it is a regular file of at most
// limit bytes; nothing otherwise, with the last error set (ERROR_CANT_ACCESS_FILE for a device,
// FIFO or socket, which is never opened; ERROR_FILE_TOO_LARGE past limit).
std::optional<std::string> READWHOLEFILE(std::string_view file, uint64_t limit);
