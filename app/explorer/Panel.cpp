// The explorer's panels: each one's folder, history and drive field, moving up and down, its
// rows' files and their marks; and the explorer that holds both.
#include <algorithm>
#include <cctype>

#include "app/Explorer.h"
#include "app/Helpers.h"
#include "app/LazyMode.h"
#include "app/Records.h"
#include "app/State.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Picture.h"
#include "hostlib/Procedures.h"
#include "zqruntime/picture.h"

namespace {

// Remember keeps at most this many folders in the path field's history; the eleventh new one drops
// the oldest.
constexpr uint32_t kHistoryLength = 10;
constexpr int32_t kMarkedColour = 255;  // red
constexpr int32_t kDefaultColour = -1;
constexpr uint32_t kPathTooLong = 206;  // the system's "file name or extension is too long"

// The drive a folder lies on ("D:"); blank for a path without one (a network path).
std::string DriveOf(const std::string& folder) {
  // Only a letter-colon start counts as a drive: "d:\pics\" gives "D:", and "\\srv\share\" gives
  // blank.
  if (folder.size() < 2 || folder[1] != ':') return {};
  std::string drive = folder.substr(0, 2);
  std::transform(drive.begin(), drive.end(), drive.begin(), [](unsigned char c) { return std::toupper(c); });
  return drive;
}

}  // namespace

ExplorerPanel::ExplorerPanel(Guarded<std::string>& folder)
    : folder_(folder),
      entries_(SharedLayout(QPANELTYPE())),
      history_(SharedLayout(QHISTORYF.Layout())) {}

// The right panel's folder is RPPATH, which SHOWINEXPLORER sets before starting the explorer, so
// the right panel opens on that folder.
Explorer::Explorer() : QD(SharedLayout(QDTYPE())), left_(LPPATH), right_(RPPATH), drives_(SharedLayout(QDRIVEF.Layout())) {}

// Only a refusal shows a message; a stay or a move tells nothing.
void PANELMOVE::Tell(HWND owner) const {
  if (outcome == kRefused) ERRORMSG(message, procedure, details, static_cast<int16_t>(code), kOkOnly, 0, owner);
}

PANELMOVE ExplorerPanel::FILLPANEL(std::string_view path) {
  // An empty path is a stay: the panel keeps its folder, listing and cursor.
  if (TLEN(path) == 0) return {};
  const std::string folder = CHECKPATH(path);
  // Too long: nothing is listed, and the path text goes back to the folder still shown, dropping
  // what was typed.
  if (folder.size() > kLongestPanelPath) {
    pathText_ = Folder();
    return {PANELMOVE::kRefused, "The Panel cannot hold a Path this long.", "FillPanel",
            FailureDetails(folder, kPathTooLong), kPathTooLong};
  }
  // The folder enters the history even when its listing turns out empty.
  Remember(folder);
  drive_ = DriveOf(folder);
  leftOut_ = GETPDIR(entries_, folder);
  // A fresh folder starts on row 1 with cursorMoved_ cleared.
  SetCursor(1);
  folder_.Set(folder);
  pathText_ = folder;
  PANELMOVE moved;
  moved.outcome = PANELMOVE::kMoved;
  return moved;
}

// Listing the same folder again keeps the marks, matched by exact name, and puts the cursor back
// on the file it was on.
void ExplorerPanel::ListAgain() {
  const std::optional<zq::rt::Record> was = Entry(static_cast<int32_t>(cursor_));
  const std::set<std::string> marked = MarkedNames();
  leftOut_ = GETPDIR(entries_, Folder());
  // The loop stops at once when nothing was marked.
  for (uint32_t i = 1; i <= entries_.Records() && !marked.empty(); ++i) {
    if (marked.contains(QPANELF.NAME(*entries_.Peek(i)))) SetMark(i, true);
  }
  Follow(was);
}

void ExplorerPanel::ListAnew() {
  leftOut_ = GETPDIR(entries_, Folder());
  SetCursor(1);
}

// The exact names of the marked rows.
std::set<std::string> ExplorerPanel::MarkedNames() const {
  std::set<std::string> names;
  for (uint32_t row = FirstMarked(); row != 0; row = FirstMarked(row + 1))
    names.insert(QPANELF.NAME(*entries_.Peek(row)));
  return names;
}

void ExplorerPanel::Remove(uint32_t row) {
  // Removing the cursor's own row leaves the cursor at that index, now the next file; removing row
  // 5 of 5 leaves it on row 4.
  const std::optional<zq::rt::Record> was = row == cursor_ ? std::nullopt : Entry(static_cast<int32_t>(cursor_));
  entries_.Delete(row);
  if (row == cursor_) {
    cursor_ = std::min(cursor_, entries_.Records());  // the file after it, else the last
    cursorMoved_ = true;
  } else {
    Follow(was);
  }
}

void ExplorerPanel::SetCursor(uint32_t row) {
  cursor_ = row;
  cursorMoved_ = false;
}

// The cursor goes to the row with the same name, else to the first row that sorts after it, else
// to the last row. With rows "..", "a.jpg", "c.jpg" and was "b.jpg", it lands on row 3; on an
// empty queue it becomes 0.
void ExplorerPanel::Follow(const std::optional<zq::rt::Record>& was) {
  if (!was) return;
  const std::string name = QPANELF.NAME(*was);
  uint32_t after = 0;  // the first row that comes after it in the panel's order
  for (uint32_t i = 1; i <= entries_.Records(); ++i) {
    const zq::rt::Record entry = *entries_.Peek(i);
    if (QPANELF.NAME(entry) == name) {
      after = i;
      break;
    }
    // after stays on the first later row while the scan goes on looking for an exact name.
    if (after == 0 && DIRSORT(entry, *was) > 0) after = i;
  }
  cursor_ = after != 0 ? after : entries_.Records();
  cursorMoved_ = true;
}

PANELMOVE ExplorerPanel::DIRUP() {
  uint8_t shortened = 0;
  const std::string parent = GETUPDIR(Folder(), &shortened);
  // When GETUPDIR cannot shorten the folder, the panel stays where it is.
  if (!shortened) return {};
  return FILLPANEL(parent);
}

PANELMOVE ExplorerPanel::DIRDN(int32_t row, std::string& OLDDIR) {
  // OLDDIR is cleared first so that Moved's FINDDIR falls back to row 1; only a step up through
  // ".." sets it to the folder just left.
  OLDDIR.clear();
  std::optional<zq::rt::Record> entry = Entry(row);
  if (!entry) return {};
  const std::string current = CHECKPATH(Folder());
  switch (QPANELF.FT(*entry)) {
    case EntryType::Parent:
      OLDDIR = current;
      return DIRUP();
    case EntryType::Folder:
      return FILLPANEL(PathOf(*entry));
    default:
      return {};
  }
}

int32_t ExplorerPanel::FINDDIR(std::string_view path) const {
  const std::string name = GETSUBDIR(path);
  // An empty name, or no row whose shown name matches, gives row 1.
  if (TLEN(name) == 0) return 1;
  for (uint32_t i = 1; i <= entries_.Records(); ++i) {
    if (QPANELF.FN(*entries_.Peek(i)) == name) return static_cast<int32_t>(i);
  }
  return 1;
}

std::optional<zq::rt::Record> ExplorerPanel::Entry(int32_t row) const {
  if (row < 1) return std::nullopt;
  return entries_.Peek(static_cast<uint32_t>(row));
}

std::string ExplorerPanel::PathOf(const zq::rt::RecordRef& entry) const {
  return CHECKPATH(Folder()) + QPANELF.NAME(entry);
}

bool ExplorerPanel::IsPicture(const zq::rt::RecordRef& entry) {
  const EntryType type = QPANELF.FT(entry);
  return type == EntryType::FolderIcon || type == EntryType::Picture;
}

bool ExplorerPanel::IsDeletable(const zq::rt::RecordRef& entry) {
  return QPANELF.FT(entry) == EntryType::FolderFile || IsPicture(entry);
}

// Markable is decided by the image library's check of the extension, not by the row's entry type.
bool ExplorerPanel::IsMarkable(const zq::rt::RecordRef& entry) { return GRFILETYPE(QPANELF.EXT(entry)) > 0; }

bool ExplorerPanel::ToggleMark(uint32_t row) {
  std::optional<zq::rt::Record> entry = entries_.Peek(row);
  if (!entry || !IsMarkable(*entry)) return false;
  // A row with SEL 1 becomes unmarked; any other value becomes marked.
  SetMark(row, QPANELF.SEL(*entry) != 1);
  return true;
}

void ExplorerPanel::SetMark(uint32_t row, bool marked) {
  // Get loads the row into the queue's buffer, and Put writes the red or default colour back; a
  // missing row changes nothing.
  if (!entries_.Get(row)) return;
  QPANELF.C1.Set(entries_.Buffer(), marked ? kMarkedColour : kDefaultColour);
  QPANELF.SEL.Set(entries_.Buffer(), marked ? 1 : 0);
  entries_.Put();
}

// Rows count from 1, so 0 means no marked row at or after from.
uint32_t ExplorerPanel::FirstMarked(uint32_t from) const {
  for (uint32_t i = from; i <= entries_.Records(); ++i) {
    if (QPANELF.SEL(*entries_.Peek(i)) == 1) return i;
  }
  return 0;
}

void ExplorerPanel::Remember(const std::string& folder) {
  // A folder already in the history leaves its order unchanged.
  for (uint32_t i = 1; i <= history_.Records(); ++i) {
    if (QHISTORYF.PATH(*history_.Peek(i)) == folder) return;
  }
  history_.Buffer().Clear();
  QHISTORYF.PATH.Set(history_.Buffer(), folder);
  history_.Add(1);
  while (history_.Records() > kHistoryLength) history_.Delete(history_.Records());
}

std::vector<std::string> ExplorerPanel::UntoldLeftOut() {
  // told_ records each folder once, so a later listing of the same folder returns nothing even if
  // it left out other names.
  if (leftOut_.empty() || !told_.insert(CHECKPATH(Folder())).second) return {};
  return leftOut_;
}
