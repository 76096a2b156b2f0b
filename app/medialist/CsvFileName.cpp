/*
 * NameRefused asks NameNotHeld for a fault text; a non-empty one shows an error dialog coded
 * ERROR_INVALID_NAME, and true is returned.
 */
#include "CsvFileName.h"

#include <string>

#include "app/Helpers.h"
#include "app/State.h"
#include "hostlib/Dialogs.h"
#include "zqplatform/handles.h"

namespace medialist {

bool NameRefused(std::string_view name, std::string_view message, std::string_view procedure) {
  const std::string fault = NameNotHeld(name);
  if (fault.empty()) return false;
  ERRORMSG(message, procedure, fault, static_cast<int16_t>(ERROR_INVALID_NAME), kOkOnly, 0, LWHANDLE);
  return true;
}

}  // namespace medialist
