// The root the pass locked, looked at before each folder's writes.
#include "app/LockedRoot.h"

#include "app/MainWindow.h"
#include "app/State.h"
#include "hostlib/Dialogs.h"
#include "zqplatform/handles.h"

LockedRoot::LockedRoot(const zq::fs::FolderLock& lock, std::string_view root) : lock_(lock), files_(lock, root) {}

// gone_ sticks once the lock no longer stands at the root's path, so later calls return false
// without checking again or showing the dialog a second time.
bool LockedRoot::Stands() {
  if (gone_) return false;
  if (lock_.StandsAt(Path().c_str())) return true;
  gone_ = true;
  // Read before the status and dialog calls, which can change it.
  const DWORD error = GetLastError();
  UPDATESTATUS(0, kRootGone);
  ERRORMSG(kRootGone, "WriteScript", FailureDetails(Path(), error), static_cast<int16_t>(error), kOkOnly, 0, MWHANDLE);
  return false;
}
