// Default covers from "Covers" under INIPATH for folders without one, then a new scan.
#include "PassParts.h"
#include "app/Helpers.h"
#include "app/MainWindow.h"
#include "app/Pass.h"
#include "app/Scan.h"
#include "hostlib/Procedures.h"
#include "hostlib/Wrappers.h"

using namespace orvid::pass;

namespace {

// Picks the cover file from the folder's media type. For a single video, its extension is looked
// up in the COVERS pairs: the first case-insensitive match wins, else Misc.
std::string CoverOf(const zq::rt::Record& r, const PASSSETTINGS& s) {
  switch (QDIRF.MTYPE(r)) {
    case FolderMedia::BluRayRip:
      return "BluRay.aai";
    case FolderMedia::DvdRip:
      return "DVD.aai";
    case FolderMedia::OneVideo: {
      const std::string ext = GETEXT(WithoutTrailingBlanks(QDIRF.MNAME(r)));
      for (const auto& [known, cover] : s.COVERS)
        if (!ext.empty() && SameWordNC(known, ext)) return cover + ".aai";
      return "Misc.aai";
    }
    case FolderMedia::SeveralVideos:
      return "Series.aai";
    default:
      return "Folder.aai";
  }
}

}  // namespace

bool MISSINGCOVERS(zq::rt::Queue& q, const PASSSETTINGS& s, LockedRoot& root) {
  const uint32_t n = q.Records();
  if (n == 0) return true;
  const std::string target = WithoutTrailingBlanks(s.ST.ACR.NAME) + ".aai";
  UPDATESTATUS(0, "Adding Missing Covers.");
  LayoutRows rows(s.LAYOUTS);
  FILEIO file;
  bool silenced = false;
  // Records count from 1, and progress for record i of n is 100/n*i, so record 2 of 8 gives 25.
  for (uint32_t i = 1; i <= n; ++i) {
    const zq::rt::Record r = *q.Peek(i);
    const int64_t level = QDIRF.LEVEL(r);
    // Only scripted records whose level is 1 to kLayoutRows get a cover. Without ALL, a folder
    // gets one only where both CNACT and CFACT are zero.
    if (QDIRF.SCRIPT(r) != 0 && level >= 1 && level <= kLayoutRows) {
      const bool all = SameWordNC(rows.At(level).AUTOICON, "ALL");
      if (all || (QDIRF.CNACT(r) == 0 && QDIRF.CFACT(r) == 0)) {
        const std::string source = s.INIPATH + "Covers\\" + CoverOf(r, s);
        const std::string destination = QDIRF.Folder(r) + target;
        // Checked before each copy, so nothing lands in a folder once the root is gone, and false
        // means no rescan.
        if (!root.Stands()) return false;
        const int32_t result = file.COPY(source, destination, 0);
        if (result < 0 &&
            AskUnlessSilenced(silenced, "Error Copying Cover Image.", "MissingCovers",
                              CopyFailureDetails(source, destination, static_cast<uint32_t>(file.GETLASTSYSTEMERROR())),
                              result) == kCancel) {
          // Cancel stops the copying and skips the rescan, yet still returns true.
          return true;
        }
      }
    }
    UPDATESTATUS(static_cast<int32_t>(100.0 / n * i), "");
  }
  UPDATESTATUS(100, "");
  if (!root.Stands()) return false;  // the list stays the one of the root scanned
  // q and MFQ are emptied before SCANDIR rebuilds q from the root on disk after the copies.
  q.Free();
  MFQ.Free();
  SCANDIR(q, s.ROOT, 0, s.SCAN);
  return true;
}
