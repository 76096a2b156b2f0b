// A test process killed before its destructors ran leaves no volume mounted behind it: the
// volume lived in the killed process's own mount namespace.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Whether the mount table of a process ("self" or a process id) has a mount at the folder.
bool MountedAt(const std::string& process, const std::string& folder) {
  std::ifstream table("/proc/" + process + "/mountinfo");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint;
    fields >> id >> parent >> device >> root >> mountPoint;
    if (mountPoint == folder) return true;
  }
  return false;
}

TEST(OwnMounts, AVolumeMountedByAKilledTestProcessGoesWithIt) {
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
    execl(ZQTEST_MOUNTING_PROCESS, ZQTEST_MOUNTING_PROCESS, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  std::string folder;
  for (char c = 0; read(fromChild[0], &c, 1) == 1 && c != '\n';) folder += c;
  const bool mounted = !folder.empty() && MountedAt(std::to_string(child), folder);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  close(toChild[1]);
  close(fromChild[0]);
  if (folder.empty()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs mount rights)";
  EXPECT_TRUE(mounted) << folder;
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(MountedAt("self", folder)) << folder;
  rmdir(folder.c_str());
}

}  // namespace
