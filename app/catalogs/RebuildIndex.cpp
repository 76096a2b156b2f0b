// Rebuilding a catalog from the folder list.
#include <optional>
#include <string>

#include "CatalogErrors.h"
#include "app/Catalogs.h"
#include "app/MainWindow.h"
#include "app/Text.h"
#include "hostlib/Procedures.h"

namespace {

using orvid::catalogs::ShowErrorAndStop;

constexpr const char* kIndexes[] = {"(All)", "0", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
                                    "M",     "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// The old catalog deleted and the new one built, up to the step that stopped.
CatalogOutcome Rebuild(zq::rt::Queue& q, std::string_view root, CatalogKind kind, const PASSSETTINGS& s) {
  if (TLEN(root) == 0) return ShowErrorAndStop("Error Invalid Path.", "RebuildIndex", root, -1);
  const uint32_t n = q.Records();
  if (n == 0) return ShowErrorAndStop("Error No Data available.", "RebuildIndex", "Run Scan Root First.", -1);
  UPDATESTATUS(0, "Removing Old Catalog, Please Wait.");
  if (kind != CatalogKind::Video && kind != CatalogKind::Audio) return {.error = {}, .stopped = true};
  const std::string catalog =
      CHECKPATH(WithoutTrailingBlanks(root)) + (kind == CatalogKind::Video ? "_CatVideo\\" : "_CatAudio\\");
  if (const int16_t result = DELETETREE(catalog, 1); result != 0) {
    return ShowErrorAndStop("Error Deleting Catalog - Delete it Manually Please.", "RebuildIndex", catalog, result);
  }
  UPDATESTATUS(0, "Creating new Root for Catalog.");
  CatalogOutcome outcome = MAKEROOTDIR(catalog, kind, s);
  if (outcome.stopped) return outcome;
  UPDATESTATUS(0, "Building Movie Catalog.");
  for (uint32_t i = 1; i <= n; ++i) {
    const std::optional<zq::rt::Record> r = q.Peek(i);
    if (!r) return ShowErrorAndStop("Error Reading Mem Queue.", "RebuildIndex", "", zq::rt::kQueueEntryNotFound);
    outcome.Add(WRITECATALOG(*r, catalog, root, kind, s));
    if (outcome.stopped) return outcome;
    UPDATESTATUS(static_cast<int32_t>(100.0 / n * i), "");
  }
  if ((kind == CatalogKind::Video ? s.OPTIONS.REMEMPTYV : s.OPTIONS.REMEMPTYA) == 0) {
    UPDATESTATUS(0, "Cleaning Up.");
    // Every index folder is tried, whatever the one before did.
    for (const char* index : kIndexes) outcome.Add(MAKEDIR(catalog + index, index, s));
  }
  return outcome;
}

}  // namespace

bool REBUILDINDEX(zq::rt::Queue& q, std::string_view root, CatalogKind kind, const PASSSETTINGS& s) {
  const CatalogOutcome rebuilt = Rebuild(q, root, kind, s);
  if (rebuilt.stopped) return false;  // its error stays on the status line
  // An error the rebuild went on from (an index picture not copied) ends it too: the status
  // line shows the last one.
  if (!rebuilt.error.empty()) {
    UPDATESTATUS(0, rebuilt.error);
    return false;
  }
  UPDATESTATUS(0, "Ready.");
  return true;
}
