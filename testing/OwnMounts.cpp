// Every test process mounts in a mount namespace of its own, taken before any thread starts: a
// volume a test mounts goes with the process, even one killed before its destructors ran (at
// ctest's time-out), and no other process ever sees it. The namespace follows the machine's
// mounts as they change. Without the rights to mount nothing changes here, and the tests that
// mount skip themselves.
#include <sched.h>
#include <sys/mount.h>

namespace {

bool TakeOwnMountNamespace() {
  if (unshare(CLONE_NEWNS) != 0) return false;
  return mount(nullptr, "/", nullptr, MS_REC | MS_SLAVE, nullptr) == 0;
}

[[maybe_unused]] const bool ownMounts = TakeOwnMountNamespace();

}  // namespace
