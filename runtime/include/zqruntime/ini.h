// INI files with the private-profile semantics: "[section]" lines and "key=value" lines (each
// ending in LF, CR LF or a lone CR), section and key names matched in any letter case, names
// and values without surrounding blanks (a value may hold "=" and inner blanks; a value quoted
// as a whole loses its quotes). Paths go through the platform's file layer (Windows paths).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zq::rt {

// A profile file larger than this is not read: its keys read as missing, and it is never
// replaced.
inline constexpr uint64_t kLargestProfileFile = 4u << 20;

// True when the file can be read as a profile file or is missing; else false, with the last
// error set (a device, FIFO or socket at the name, a file larger than kLargestProfileFile, one
// the user may not read).
bool ProfileReadable(std::string_view file);

// The value of key in section, or fallback (without its trailing blanks) when the file, the
// section or the key is missing or the file cannot be read; at most capacity - 1 bytes (1,024
// by default).
std::string ReadProfileString(std::string_view section, std::string_view key,
                              std::string_view fallback, std::string_view file,
                              uint32_t capacity = 1024);

// One key of a profile file to set.
struct ProfileEntry {
  std::string section;
  std::string key;
  std::string value;
};

// Sets each entry in turn on the file's text, creating the file, the sections and the keys as
// needed; every other line of the file stays as it was. The text is written once, whole, to a
// new file that then takes the old one's place, so a failed write leaves the old file. An entry
// whose names or value would break the file's lines is left out. False when one was left out,
// when none was left to set (the file is then not written), or when the file is there but
// cannot be read, or cannot be written, with the last error set (ERROR_INVALID_DATA for an
// entry left out).
bool WriteProfileStrings(std::span<const ProfileEntry> entries, std::string_view file);

// WriteProfileStrings with one entry.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file);

}  // namespace zq::rt
