// The root the pass locked, looked at before each folder's writes.
#include "app/LockedRoot.h"

#include <utility>

#include "app/MainWindow.h"
#include "app/State.h"
#include "hostlib/Dialogs.h"
#include "zqplatform/handles.h"

LockedRoot::LockedRoot(const zq::fs::FolderLock& lock, std::string root)
    : lock_(lock), root_(std::move(root)), files_(lock, root_) {}

bool LockedRoot::Stands() {
  if (gone_) return false;
  if (lock_.StandsAt(root_.c_str())) return true;
  gone_ = true;
  const DWORD error = GetLastError();
  UPDATESTATUS(0, kRootGone);
  ERRORMSG(kRootGone, "WriteScript", FailureDetails(root_, error), static_cast<int16_t>(error), kOkOnly, 0, MWHANDLE);
  return false;
}
