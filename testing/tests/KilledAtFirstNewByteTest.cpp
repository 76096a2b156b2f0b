// The kill at the first new byte: an in-place writer leaves one new byte on the old tail, the
// replacing write leaves the old file whole, a write of one byte is not killed.
#include "zqtest/KilledAtFirstNewByte.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "zqplatform/files.h"
#include "zqtest/FileBytes.h"
#include "zqtest/ScratchFolder.h"

namespace {

// Opens the file as it stands, writes the bytes from its start and cuts it after them.
void WriteInPlace(const std::string& path, const std::string& bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  (void)!ftruncate(fd, static_cast<off_t>(done));
  close(fd);
}

TEST(KilledAtFirstNewByte, EndsEachWriterAtItsFirstNewByte) {
  struct Case {
    const char* writer;
    std::string written;
    std::function<void(const std::string& path, const std::string& bytes)> write;
    bool killed;
    std::string left;  // what the file holds afterwards
  };
  const std::string old = "the old content, whole\r\n";
  const Case cases[] = {
      {"in place", "NEW", WriteInPlace, true, "Nhe old content, whole\r\n"},
      {"replacing", "NEW", [](const std::string& p, const std::string& b) { zq::fs::WriteReplacing(p.c_str(), b); },
       true, old},
      {"in place, one byte", "N", WriteInPlace, false, "N"},
      {"replacing, one byte", "N",
       [](const std::string& p, const std::string& b) { zq::fs::WriteReplacing(p.c_str(), b); }, false, "N"},
  };
  for (const Case& c : cases) {
    zqtest::ScratchFolder folder("killed-write");
    const std::string path = (folder.path() / "file.txt").string();
    WriteInPlace(path, old);
    const auto outcome = zqtest::KilledAtFirstNewByte([&] { c.write(path, c.written); });
    EXPECT_EQ(static_cast<bool>(outcome), c.killed) << c.writer << ": " << outcome.message();
    EXPECT_EQ(zqtest::FileBytes(path), c.left) << c.writer;
  }
}

}  // namespace
