// What may stand at a name where a file is wanted and is none: a FIFO (opening it for reading
// waits for a writer), a socket, and links to the devices /dev/null and /dev/zero (reading the
// one ends at once, the other never); with a file over a reader's bound, what a reader of whole
// files refuses.
#pragma once
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "zqplatform/handles.h"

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

// A thing a reader of whole files refuses, and the error it refuses it with.
struct Unreadable {
  std::string what;
  std::function<void(const std::filesystem::path&)> make;
  DWORD error;
};

// Each kind of kNotFiles (not a regular file), and a file one byte over the bound (too large).
inline std::vector<Unreadable> UnreadableThings(uint64_t bound) {
  std::vector<Unreadable> things;
  for (const NotAFile kind : kNotFiles)
    things.push_back({NameOf(kind), [kind](const std::filesystem::path& p) { PlaceAt(kind, p); }, ERROR_CANT_ACCESS_FILE});
  things.push_back({"a file over the bound", [bound](const std::filesystem::path& p) {
                      std::ofstream(p, std::ios::binary) << "";
                      std::filesystem::resize_file(p, bound + 1);
                    }, ERROR_FILE_TOO_LARGE});
  return things;
}

// Whether call ends within the deadline. It runs on a thread of its own; one still running
// then is left behind, after a writer opened at path releases a reader waiting for a FIFO's
// other end.
inline bool EndsWithin(std::chrono::seconds deadline, std::function<void()> call, const std::filesystem::path& path) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ended = done->get_future();
  std::thread([call = std::move(call), done] {
    call();
    done->set_value();
  }).detach();
  if (ended.wait_for(deadline) == std::future_status::ready) return true;
  const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (writer >= 0) close(writer);
  return false;
}

}  // namespace zqtest
