// What may stand at a name where a file is wanted and is none: a FIFO (opening it for reading
// waits for a writer), a socket, and links to the devices /dev/null and /dev/zero (reading the
// one ends at once, the other never).
#pragma once
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

namespace zqtest {

enum class NotAFile { Fifo, Socket, LinkToNull, LinkToZero };

inline constexpr NotAFile kNotFiles[] = {NotAFile::Fifo, NotAFile::Socket, NotAFile::LinkToNull,
                                         NotAFile::LinkToZero};

inline std::string NameOf(NotAFile kind) {
  switch (kind) {
    case NotAFile::Fifo: return "Fifo";
    case NotAFile::Socket: return "Socket";
    case NotAFile::LinkToNull: return "LinkToDevNull";
    case NotAFile::LinkToZero: return "LinkToDevZero";
  }
  return {};
}

inline void PrintTo(NotAFile kind, std::ostream* out) { *out << NameOf(kind); }

// Puts the kind at path (its folder must stand); throws where the system refuses.
inline void PlaceAt(NotAFile kind, const std::filesystem::path& path) {
  switch (kind) {
    case NotAFile::Fifo:
      if (mkfifo(path.c_str(), 0666) != 0) throw std::runtime_error("mkfifo " + path.string());
      return;
    case NotAFile::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.string().size() >= sizeof address.sun_path) throw std::runtime_error("too long for a socket");
      std::strcpy(address.sun_path, path.c_str());
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) close(fd);  // the socket's name stays
      if (!bound) throw std::runtime_error("bind " + path.string());
      return;
    }
    case NotAFile::LinkToNull: std::filesystem::create_symlink("/dev/null", path); return;
    case NotAFile::LinkToZero: std::filesystem::create_symlink("/dev/zero", path); return;
  }
}

}  // namespace zqtest
