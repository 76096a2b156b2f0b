#include <mutex>

#include "ini/ProfileText.h"
#include "zqplatform/files.h"
#include "zqruntime/ini.h"

namespace zq::rt {
namespace {
// Writes of the process's threads take turns, so no change is lost between them.
std::mutex g_writing;

std::optional<std::string> ReadProfileFile(std::string_view file) {
  return zq::fs::ReadRegularFile(std::string(file).c_str(), kLargestProfileFile);
}

// The file's text, empty for a missing file; nothing, with the last error set, for a file that
// is there but cannot be read.
std::optional<std::string> TextOrNothing(std::string_view file) {
  if (auto content = ReadProfileFile(file)) return content;
  const DWORD error = GetLastError();
  if (GetFileAttributesA(std::string(file).c_str()) == INVALID_FILE_ATTRIBUTES) return std::string();
  SetLastError(error);
  return std::nullopt;
}

}  // namespace

bool ProfileReadable(std::string_view file) { return TextOrNothing(file).has_value(); }

std::string ReadProfileString(std::string_view section, std::string_view key,
                              std::string_view fallback, std::string_view file, uint32_t capacity) {
  std::optional<std::string> found;
  if (const auto content = ReadProfileFile(file)) {
    found = ini::ProfileText(*content).Find(section, key);
  }
  if (!found) {
    while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
    found.emplace(fallback);
  }
  const size_t room = capacity == 0 ? 0 : capacity - 1;
  if (found->size() > room) found->resize(room);
  return *found;
}

bool WriteProfileStrings(std::span<const ProfileEntry> entries, std::string_view file) {
  std::lock_guard guard(g_writing);
  // A file that is there but cannot be read is never replaced.
  const auto content = TextOrNothing(file);
  if (!content) return false;
  ini::ProfileText text(*content);
  bool every = true;
  bool any = false;
  for (const ProfileEntry& e : entries) {
    const bool valid = ini::IsValidEntry(e.section, e.key, e.value);
    if (valid) text.Set(e.section, e.key, e.value);
    every = every && valid;
    any = any || valid;
  }
  if (!any || !zq::fs::WriteReplacing(std::string(file).c_str(), text.Content())) {
    if (!any) SetLastError(ERROR_INVALID_DATA);
    return false;
  }
  if (!every) SetLastError(ERROR_INVALID_DATA);
  return every;
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file) {
  const ProfileEntry entry{std::string(section), std::string(key), std::string(value)};
  return WriteProfileStrings({&entry, 1}, file);
}

}  // namespace zq::rt
