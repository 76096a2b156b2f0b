// A write run in a child process that the system kills at its first new byte, as a kill -9
// would at the worst moment: an in-place writer has then put one new byte onto the old file's
// tail, a replacing writer dies on its temporary file (or while it reserves room for it).
//
// How: the test forks; the child sets its file-size limit (RLIMIT_FSIZE) to one byte, makes
// itself undumpable and runs the write. The kernel lets a write reach the first byte of a
// regular file and no further: the next byte a write would put past it, and a reservation or
// truncation past it, fails with SIGXFSZ, whose default action ends the process at once,
// before any clean-up of the writer's own runs. Nothing in the product needs a hook for it.
// Writes to pipes and terminals are not limited, so the child's messages still come through.
//
// The parent waits for the child (polling with a deadline, then killing it) and tells how it
// ended. A write of fewer than two bytes may finish: give it more.
#pragma once
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

namespace zqtest {

namespace killed_detail {

// The child's side: never returns.
[[noreturn]] inline void RunLimited(const std::function<void()>& write) {
  prctl(PR_SET_DUMPABLE, 0);  // the kill writes no core file
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  signal(SIGXFSZ, SIG_DFL);
  sigset_t xfsz;
  sigemptyset(&xfsz);
  sigaddset(&xfsz, SIGXFSZ);
  sigprocmask(SIG_UNBLOCK, &xfsz, nullptr);
  const rlimit oneByte{1, 1};
  if (setrlimit(RLIMIT_FSIZE, &oneByte) != 0) _exit(3);
  try {
    write();
  } catch (...) {
    _exit(2);
  }
  _exit(0);
}

inline std::string EndOf(int status) {
  if (WIFEXITED(status)) {
    switch (WEXITSTATUS(status)) {
      case 0: return "the write finished without a second new byte";
      case 2: return "the write threw";
      case 3: return "the file-size limit could not be set";
      default: return "the child exited with " + std::to_string(WEXITSTATUS(status));
    }
  }
  if (WIFSIGNALED(status)) return std::string("the child was ended by ") + strsignal(WTERMSIG(status));
  return "the child ended in an unknown way";
}

}  // namespace killed_detail

// Runs write in a child process killed at its first new byte; succeeds when that kill ended
// it. EXPECT_TRUE(zqtest::KilledAtFirstNewByte([&] { ... })).
inline ::testing::AssertionResult KilledAtFirstNewByte(const std::function<void()>& write,
                                                       std::chrono::seconds deadline = std::chrono::seconds(60)) {
  fflush(nullptr);  // nothing buffered twice
  const pid_t child = fork();
  if (child < 0) return ::testing::AssertionFailure() << "fork failed";
  if (child == 0) killed_detail::RunLimited(write);
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return ::testing::AssertionFailure() << "the write still ran after " << deadline.count() << " s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << killed_detail::EndOf(status);
}

}  // namespace zqtest
