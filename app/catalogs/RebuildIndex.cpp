// Rebuilding a catalog from the folder list.
#include <optional>
#include <string>

#include "CatalogErrors.h"
#include "app/Catalogs.h"
#include "app/MainWindow.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Procedures.h"

namespace {

using orvid::catalogs::ShowErrorAndStop;

constexpr const char* kIndexes[] = {"(All)", "0", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
                                    "M",     "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// The old catalog deleted and the new one built, up to the step that stopped.
CatalogOutcome Rebuild(zq::rt::Queue& q, LockedRoot& root, CatalogKind kind, const PASSSETTINGS& s) {
  if (TLEN(root.Path()) == 0) return ShowErrorAndStop("Error Invalid Path.", "RebuildIndex", root.Path(), -1);
  const uint32_t n = q.Records();
  if (n == 0) return ShowErrorAndStop("Error No Data available.", "RebuildIndex", "Run Scan Root First.", -1);
  UPDATESTATUS(0, "Removing Old Catalog, Please Wait.");
  if (kind != CatalogKind::Video && kind != CatalogKind::Audio) return {.error = {}, .stopped = true};
  const std::string catalog =
      CHECKPATH(WithoutTrailingBlanks(root.Path())) + (kind == CatalogKind::Video ? "_CatVideo\\" : "_CatAudio\\");
  zq::fs::Undeleted undeleted{};
  if (const int16_t result = DELETETREE(root.Files(), catalog, 1, &undeleted); result != 0) {
    return ShowErrorAndStop("Error Deleting Catalog - Delete it Manually Please.", "RebuildIndex",
                            FailureDetails(undeleted.path, undeleted.error), result);
  }
  UPDATESTATUS(0, "Creating new Root for Catalog.");
  CatalogOutcome outcome = MAKEROOTDIR(root.Files(), catalog, kind, s);
  if (outcome.stopped) return outcome;
  UPDATESTATUS(0, "Building Movie Catalog.");
  for (uint32_t i = 1; i <= n; ++i) {
    const std::optional<zq::rt::Record> r = q.Peek(i);
    if (!r) return ShowErrorAndStop("Error Reading Mem Queue.", "RebuildIndex", "", zq::rt::kQueueEntryNotFound);
    // Each media folder's entries only while the root stands, as each folder's writes in the pass.
    if (!root.Stands()) return {.error = std::string(kRootGone), .stopped = true};
    outcome.Add(WRITECATALOG(root.Files(), *r, catalog, kind, s));
    if (outcome.stopped) return outcome;
    UPDATESTATUS(static_cast<int32_t>(100.0 / n * i), "");
  }
  if ((kind == CatalogKind::Video ? s.OPTIONS.REMEMPTYV : s.OPTIONS.REMEMPTYA) == 0) {
    UPDATESTATUS(0, "Cleaning Up.");
    // Every index folder is tried, whatever the one before did.
    for (const char* index : kIndexes) outcome.Add(MAKEDIR(root.Files(), catalog + index, index, s));
  }
  return outcome;
}

}  // namespace

CatalogOutcome REBUILDINDEX(zq::rt::Queue& q, LockedRoot& root, CatalogKind kind, const PASSSETTINGS& s) {
  const CatalogOutcome rebuilt = Rebuild(q, root, kind, s);
  // The status line shows the rebuild's last error, one it went on from (an index picture not
  // copied) too, in place of "Ready.".
  UPDATESTATUS(0, rebuilt.error.empty() ? std::string_view("Ready.") : std::string_view(rebuilt.error));
  return rebuilt;
}
