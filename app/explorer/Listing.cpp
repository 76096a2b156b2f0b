// A folder listed into a panel queue with its entry types, icons and order, and the drives of
// the drive lists.
#include <algorithm>
#include <map>
#include <vector>

#include "app/Explorer.h"
#include "app/FolderFile.h"
#include "app/Helpers.h"
#include "app/State.h"
#include "app/Text.h"
#include "hostlib/Picture.h"
#include "hostlib/Procedures.h"
#include "zqplatform/files.h"
#include "zqruntime/picture.h"

namespace {

constexpr int32_t kDefaultColour = -1;

// Case-blind equality; texts of different byte lengths never match (the code page maps a
// letter's case only where both forms have the same length).
bool SameCaseBlind(std::string_view a, std::string_view b) { return a.size() == b.size() && COMPARENC(a, b, 0) == 0; }

// The folder icon's file name for an icon name, empty for none.
std::string FolderIcon(const std::string& iconName) {
  return Blank(iconName) ? std::string() : WithoutTrailingBlanks(iconName) + ".aai";
}

// The entry types of one listing's files: the settings read once, the image library asked
// once per extension.
class FileKinds {
 public:
  FileKinds() : folderIcon_(FolderIcon(ST.Get().ACR.NAME)) {
    Read(VEXTENSIONS, VEXTF, video_);
    Read(AEXTENSIONS, AEXTF, audio_);
  }

  // By the rules' order: folder file, folder icon, picture, video, audio, other.
  EntryType Of(std::string_view name, const std::string& ext) {
    if (IsFolderFileName(name)) return EntryType::FolderFile;
    if (!folderIcon_.empty() && SameCaseBlind(name, folderIcon_)) return EntryType::FolderIcon;
    if (ext.empty()) return EntryType::Other;
    auto known = pictures_.find(ext);
    if (known == pictures_.end()) known = pictures_.emplace(ext, GRFILETYPE(ext) > 0).first;
    if (known->second) return EntryType::Picture;
    if (In(video_, ext)) return EntryType::Video;
    if (In(audio_, ext)) return EntryType::Audio;
    return EntryType::Other;
  }

 private:
  static void Read(const zq::rt::Queue& extensions, const EXTFIELDS& fields, std::vector<std::string>& into) {
    for (uint32_t i = 1; i <= extensions.Records(); ++i) into.push_back(fields.EXT(*extensions.Peek(i)));
  }
  static bool In(const std::vector<std::string>& extensions, std::string_view ext) {
    return std::any_of(extensions.begin(), extensions.end(), [&](const std::string& e) { return SameCaseBlind(e, ext); });
  }

  std::string folderIcon_;
  std::vector<std::string> video_;
  std::vector<std::string> audio_;
  std::map<std::string, bool> pictures_;
};

// A cleared entry with the list's own colours.
zq::rt::Record& NewEntry(zq::rt::Queue& panel) {
  zq::rt::Record& r = panel.Buffer();
  r.Clear();
  for (const zq::rt::WholeField* colour : {&QPANELF.C1, &QPANELF.C2, &QPANELF.C3, &QPANELF.C4})
    colour->Set(r, kDefaultColour);
  return r;
}

void SetType(zq::rt::RecordRef& r, EntryType type) {
  QPANELF.FT.Set(r, type);
  QPANELF.ICON.Set(r, IconOf(type));
}

void SetFolder(zq::rt::RecordRef& r, const std::string& name) {
  const bool parent = name == "..";
  QPANELF.FN.Set(r, name);
  QPANELF.NAME.Set(r, name);
  QPANELF.EXT.Set(r, "<DIR>");
  QPANELF.FS.Set(r, "0");
  SetType(r, parent ? EntryType::Parent : EntryType::Folder);
  QPANELF.DIR.Set(r, parent ? 2 : 1);
}

}  // namespace

std::vector<std::string> GETPDIR(zq::rt::Queue& panel, std::string_view path) {
  std::vector<std::string> leftOut;
  if (ABORTALL) return leftOut;
  panel.Free();
  const std::string folder = CHECKPATH(path);
  // The temporary files of killed writes go; those of writes under way are no entries.
  zq::fs::RemoveLeftTemporaries(folder.c_str());
  // A folder that is not there or cannot be read shows the parent entry alone, as an empty one.
  const std::vector<FolderEntry> listing = ListFolder(folder).value_or(std::vector<FolderEntry>{});
  if (listing.empty()) {
    SetFolder(NewEntry(panel), "..");
    panel.Add();
    return leftOut;
  }
  FileKinds kinds;
  for (const FolderEntry& entry : listing) {
    const std::string& name = entry.name;
    if (name == "." || zq::fs::IsReplacingTemporaryIn(folder.c_str(), name)) continue;
    // A name a Windows path cannot hold would make the path layer reach another file.
    if (name != ".." && !zq::fs::HoldsExactly(name)) {
      leftOut.push_back(name);
      continue;
    }
    zq::rt::Record& r = NewEntry(panel);
    if (entry.folder) {
      SetFolder(r, name);
    } else {
      const std::string ext = GETEXT(name);
      QPANELF.FN.Set(r, GETFILE(name));
      QPANELF.NAME.Set(r, name);
      QPANELF.EXT.Set(r, ext);
      // The listing's size is exact beyond 4 GB: no second query per file.
      QPANELF.FS.Set(r, zq::rt::WholeText(static_cast<int64_t>(entry.size)));
      SetType(r, kinds.Of(name, ext));
      QPANELF.DIR.Set(r, 0);
    }
    panel.Add();
    if (ABORTALL) return leftOut;
  }
  panel.Sort(DIRSORT);
  return leftOut;
}

int DIRSORT(const zq::rt::RecordRef& a, const zq::rt::RecordRef& b) {
  const int64_t dirA = QPANELF.DIR(a), dirB = QPANELF.DIR(b);
  if (dirA != dirB) return dirA > dirB ? -1 : 1;
  // The shown names as they lie in the records: a sort compares them without a copy.
  const int32_t order = COMPARENC(QPANELF.FN.Stored(a), QPANELF.FN.Stored(b), 0);
  return order > 0 ? 1 : order < 0 ? -1 : 0;
}

void FILLDRIVES(zq::rt::Queue& drives) {
  const std::string list = GETDRIVES();
  drives.Free();
  const int32_t items = CNTITEM(list, "|");
  for (int32_t n = 1; n <= items; ++n) {
    const std::string item = GETITEM(list, n, "|");
    if (TLEN(item) == 0) continue;
    drives.Buffer().Clear();
    QDRIVEF.DRV.Set(drives.Buffer(), GETITEM(item, 1, "@").substr(0, 2));
    const bool fixed = TRIM(GETITEM(item, 2, "@")) == "3";
    QDRIVEF.DICON.Set(drives.Buffer(), static_cast<int32_t>(fixed ? DriveIcon::FixedDisk : DriveIcon::OtherDrive));
    drives.Add();
  }
}
