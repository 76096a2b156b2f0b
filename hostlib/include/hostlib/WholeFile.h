// A whole file written by the program: the new bytes go beside the file and replace it once
// complete (zq::fs::WriteReplacing), so a failed or killed write leaves the old file byte for
// byte; a link standing at the name is replaced as a link, a hard link's other names keep their
// bytes, and a replaced file keeps its permission bits.
#pragma once
#include <cstdint>
#include <string_view>

// The file object's code of a write that failed: -57 when the disk is full, else -52 (the
// file cannot be written there: a folder, a read-only or busy file, no folder for it).
inline constexpr int32_t kWholeFileNotWritten = -52;
inline constexpr int32_t kWholeFileDiskFull = -57;

// Writes bytes as the whole file, named as the file object takes names (without surrounding
// blanks): the number of bytes written, or one of the codes above.
int32_t WRITEWHOLEFILE(std::string_view file, std::string_view bytes);
