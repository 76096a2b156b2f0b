// The root the pass locked, looked at before each write.
#include "PassParts.h"
#include "app/MainWindow.h"
#include "zqplatform/handles.h"

namespace orvid::pass {

bool LockedRoot::Stands() {
  if (gone_) return false;
  if (lock_.StandsAt(root_.c_str())) return true;
  gone_ = true;
  const DWORD error = GetLastError();
  constexpr std::string_view kGone = "Root Folder was Removed or Replaced.";
  UPDATESTATUS(0, kGone);
  ERRORMSG(kGone, "WriteScript", FailureDetails(root_, error), static_cast<int16_t>(error), kOkOnly, 0, MWHANDLE);
  return false;
}

}  // namespace orvid::pass
