// A file as a replacing write killed on its way leaves it under its temporary name: the
// running user's, of one name, with mode 0600.
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

namespace zqtest {

inline void PutAsLeftByAWriter(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace zqtest
