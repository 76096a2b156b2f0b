/*
 * Reports a catalog error in the error dialog, with Abort only, and on the status line. It returns
 * an outcome that holds the message and whether the step stops. Add merges outcomes so that the
 * latest non-empty error and any stop are kept.
 */
#include "CatalogErrors.h"

#include <string>

#include "app/MainWindow.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Procedures.h"

namespace orvid::catalogs {

namespace {

CatalogOutcome ShowError(std::string_view message, std::string_view procedure, std::string_view details, int32_t code,
                     bool stopped) {
  ERRORMSG(message, procedure, details, static_cast<int16_t>(code), kAbortOnly, 0, MWHANDLE);
  UPDATESTATUS(0, message);
  return {std::string(message), stopped};
}

}  // namespace

CatalogOutcome ShowErrorAndStop(std::string_view message, std::string_view procedure, std::string_view details,
                                int32_t code) {
  return ShowError(message, procedure, details, code, true);
}

CatalogOutcome ShowErrorAndGoOn(std::string_view message, std::string_view procedure, std::string_view details,
                                int32_t code) {
  return ShowError(message, procedure, details, code, false);
}

}  // namespace orvid::catalogs

void CatalogOutcome::Add(const CatalogOutcome& next) {
  // An outcome without an error keeps the earlier message: {"A", false} added to {"", true} gives
  // {"A", true}.
  if (!next.error.empty()) error = next.error;
  stopped = stopped || next.stopped;
}
