// The errors of the catalogs: each shown as it happens, in the error dialog with Abort only
// (its answer not looked at), and put on the status line; the step that showed it returns it
// in its outcome, and its caller decides what follows.
#pragma once
#include <cstdint>
#include <string_view>

#include "app/Catalogs.h"

namespace orvid::catalogs {

// Shows an error the step ends on, in the dialog and on the status line.
CatalogOutcome ShowErrorAndStop(std::string_view message, std::string_view procedure, std::string_view details,
                                int32_t code);
// Shows an error the step goes on from, in the dialog and on the status line.
CatalogOutcome ShowErrorAndGoOn(std::string_view message, std::string_view procedure, std::string_view details,
                                int32_t code);

}  // namespace orvid::catalogs
