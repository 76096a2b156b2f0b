// A write run in a child process that is killed outright at its first new byte: the child may
// grow no file past one byte, and the first write or reservation that would is where the child
// ends by SIGKILL, as kill -9 ends it, before the call returns. The child must not write
// anything else (no output to a file).
#pragma once
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace zqtest {

// True when the child was killed; false when the write ended without growing a file past its
// first byte, or the child could not be started.
inline bool KilledAtFirstNewByte(const std::function<void()>& write) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    struct sigaction kill9 {};
    kill9.sa_handler = [](int) { kill(getpid(), SIGKILL); };
    sigaction(SIGXFSZ, &kill9, nullptr);
    const struct rlimit oneByte = {1, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &oneByte);
    write();
    _exit(0);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace zqtest
