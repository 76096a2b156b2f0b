// The explorer: two panels of folders with their histories and drives, and lazy mode with its
// folders, kept for the whole run of the program (EXPLORERSTATE); and the window that
// opens onto them on a thread of its own (DUNECOMMANDER), started by STARTEXPLORER or
// SHOWINEXPLORER on the main thread.
#pragma once
#include <atomic>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Guarded.h"
#include "app/Records.h"
#include "app/State.h"
#include "zqplatform/messages.h"
#include "zqruntime/queue.h"
#include "zqruntime/record.h"

// The explorer thread's procedure (started without parameter): runs the explorer window;
// clears EXPTHREAD and then EXPRUNNING when it closes.
void DUNECOMMANDER(std::string_view parameter);

// Shows a folder in the explorer's right panel (the main window's double click): the path
// travels to a running explorer under a lock with the event kShowInExplorer; without a
// running explorer it becomes RPPATH and the explorer starts.
void SHOWINEXPLORER(std::string_view folder);
// The folder the last kShowInExplorer carried, taken once; empty when none waits.
std::string TAKESHOWNFOLDER();

// The panels' icons (a panel entry's ICON).
enum class PanelIcon : int32_t { Folder = 1, File, FolderFile, Picture, FolderIcon, Video, Parent, Audio };
inline constexpr ICONFILE<PanelIcon> kPanelIcons[] = {
    {PanelIcon::Folder, "VistaFolder"},      {PanelIcon::File, "VistaFile"},
    {PanelIcon::FolderFile, "VistaFileOK"},  {PanelIcon::Picture, "VistaImage"},
    {PanelIcon::FolderIcon, "VistaMulImage"}, {PanelIcon::Video, "VistaMovie"},
    {PanelIcon::Parent, "VistaFolderUp"},    {PanelIcon::Audio, "VistaAudio2"}};
static_assert(NUMBERED(kPanelIcons, PanelIcon::Audio));
// What a panel entry stands for (its FT): the parent, a folder, the folder file, the folder's
// icon, another picture, a video, an audio file or any other file.
enum class EntryType : uint8_t { Other = 0, Parent, Folder, FolderFile, FolderIcon, Picture, Video, Audio };
// The icon each entry type is shown with.
constexpr PanelIcon IconOf(EntryType type) {
  switch (type) {
    case EntryType::Parent: return PanelIcon::Parent;
    case EntryType::Folder: return PanelIcon::Folder;
    case EntryType::FolderFile: return PanelIcon::FolderFile;
    case EntryType::FolderIcon: return PanelIcon::FolderIcon;
    case EntryType::Picture: return PanelIcon::Picture;
    case EntryType::Video: return PanelIcon::Video;
    case EntryType::Audio: return PanelIcon::Audio;
    case EntryType::Other: break;
  }
  return PanelIcon::File;
}
// A panel entry.
struct QPANELFIELDS : zq::rt::RecordView {
  // the name shown: a folder's, a file's without its extension, ".."
  zq::rt::TextField FN{*this, zq::rt::CSTRING("FN", 256)};
  zq::rt::WholeField C1{*this, zq::rt::LONG("C1")};  // the name's colour: -1 the list's own, 255 while marked
  zq::rt::WholeField C2{*this, zq::rt::LONG("C2")};  // the name's background, -1
  zq::rt::WholeField C3{*this, zq::rt::LONG("C3")};  // the selected name's colour, -1
  zq::rt::WholeField C4{*this, zq::rt::LONG("C4")};  // the selected name's background, -1
  zq::rt::EnumField<PanelIcon> ICON{*this, zq::rt::LONG("ICON")};  // the entry's icon, IconOf its type
  // "<DIR>" for folders, else the extension without the dot
  zq::rt::TextField EXT{*this, zq::rt::CSTRING("EXT", 64)};
  zq::rt::TextField FS{*this, zq::rt::STRING("FS", 15)};  // the size in bytes as text, "0" for folders
  zq::rt::EnumField<EntryType> FT{*this, zq::rt::BYTE("FT")};  // the entry type
  zq::rt::WholeField DIR{*this, zq::rt::BYTE("DIR")};  // order group: 2 "..", 1 a folder, 0 a file
  zq::rt::WholeField SEL{*this, zq::rt::BYTE("SEL")};  // 1 while marked for a group command
  // the name exactly as the listing gave it
  zq::rt::TextField NAME{*this, zq::rt::CSTRING("NAME", 256)};
};
extern const QPANELFIELDS QPANELF;
// A panel entry's layout.
inline const zq::rt::RecordLayout& QPANELTYPE() { return QPANELF.Layout(); }
// A drive of the drive lists, and a folder of a panel's history.
struct QDRIVEFIELDS : zq::rt::RecordView {
  zq::rt::TextField DRV{*this, zq::rt::STRING("DRV", 3)};  // letter and colon, "D:"
  zq::rt::WholeField DICON{*this, zq::rt::LONG("DICON")};  // the drive's icon, a DriveIcon
};
// The drive lists' icons (a drive's DICON).
enum class DriveIcon : int32_t { FixedDisk = 1, OtherDrive };
inline constexpr ICONFILE<DriveIcon> kDriveIcons[] = {{DriveIcon::FixedDisk, "HDD"}, {DriveIcon::OtherDrive, "CD1"}};
static_assert(NUMBERED(kDriveIcons, DriveIcon::OtherDrive));
extern const QDRIVEFIELDS QDRIVEF;
struct QHISTORYFIELDS : zq::rt::RecordView {
  zq::rt::TextField PATH{*this, zq::rt::CSTRING("PATH", kLongestPanelPath + 1)};  // a folder
};
extern const QHISTORYFIELDS QHISTORYF;

// Lists a folder into a panel queue (GETPDIR), nothing else changes; the names left out, which
// a Windows path cannot reach exactly as they stand.
std::vector<std::string> GETPDIR(zq::rt::Queue& panel, std::string_view path);
int DIRSORT(const zq::rt::RecordRef& a, const zq::rt::RecordRef& b);
// Reads the drives into a drive queue (FILLDRIVES).
void FILLDRIVES(zq::rt::Queue& drives);

// What a panel's move came to (FILLPANEL, DIRUP, DIRDN): it moved, it stayed where it was, or
// it stayed and was refused for a reason the user is told (the error dialog's message,
// procedure, details and code). A panel opens no dialog itself.
struct PANELMOVE {
  enum Outcome : uint8_t { kStayed, kMoved, kRefused };
  Outcome outcome = kStayed;
  std::string message, procedure, details;
  int32_t code = 0;

  bool Moved() const { return outcome == kMoved; }
  // Shows a refusal over the window owner; nothing for any other outcome.
  void Tell(HWND owner) const;
};

// One side of the explorer: the folder it shows (LPPATH or RPPATH of the program state), its
// entries, its path field with the folders shown there before, and its drive field.
class ExplorerPanel {
 public:
  explicit ExplorerPanel(Guarded<std::string>& folder);
  ExplorerPanel(const ExplorerPanel&) = delete;
  ExplorerPanel& operator=(const ExplorerPanel&) = delete;

  // The folder, read and set as a copy under its lock: the main window and tests read it too.
  std::string Folder() const { return folder_.Get(); }

  // FILLPANEL: records the folder in the history, sets the drive field, lists the folder and
  // makes it the panel's folder and path field; a blank path does nothing. A path longer than
  // the panel holds is refused, and the panel stays where it is.
  PANELMOVE FILLPANEL(std::string_view path);
  // Lists the folder again (GETPDIR) after a change the user did not ask to see, without
  // touching the history or the drive field: the cursor follows its file, and the marks stay on
  // the rows whose files still stand, by the exact name.
  void ListAgain();
  // Lists the folder anew (Ctrl+R): every row unmarked, the cursor on row 1.
  void ListAnew();
  // DIRUP: the parent folder; stays when there is none (nothing changes).
  PANELMOVE DIRUP();
  // DIRDN: enters the row's folder, or goes up from ".." with OLDDIR set to the folder left.
  PANELMOVE DIRDN(int32_t row, std::string& OLDDIR);
  // FINDDIR: the row of the folder the path ends in; 1 when there is none.
  int32_t FINDDIR(std::string_view path) const;

  // The entry at a row, none outside the panel.
  std::optional<zq::rt::Record> Entry(int32_t row) const;
  // The file an entry stands for: the folder and the exact name the listing gave.
  std::string PathOf(const zq::rt::RecordRef& entry) const;
  // The guards of the commands: a picture (the folder icon or another picture), and a file
  // the explorer deletes (a picture or the folder file).
  static bool IsPicture(const zq::rt::RecordRef& entry);
  static bool IsDeletable(const zq::rt::RecordRef& entry);
  // An entry Ins marks: one whose extension the image library knows.
  static bool IsMarkable(const zq::rt::RecordRef& entry);

  // The names left out of the panel's listing, once for each folder: empty when none were
  // left out or the folder's were given before.
  std::vector<std::string> UntoldLeftOut();

  // Marks (R$SELECT): toggles a markable entry's mark; false for any other row.
  bool ToggleMark(uint32_t row);
  void SetMark(uint32_t row, bool marked);
  // The first marked row from a row on; 0 when none is marked there.
  uint32_t FirstMarked(uint32_t from = 1) const;
  // Takes a row out of the panel; the cursor follows its file.
  void Remove(uint32_t row);

  // The cursor: the row the user's cursor is on (0: none), told by the window before a command.
  // When the panel is listed again or loses a row, the cursor follows its file by the exact
  // name, or goes to the nearest row when that file is gone: where it stood in the panel's
  // order. A move to another folder puts it on row 1.
  void SetCursor(uint32_t row);
  uint32_t Cursor() const { return cursor_; }
  // Whether the cursor followed its file since it was last set or asked; once.
  bool TakeCursorMoved() { return std::exchange(cursorMoved_, false); }

  // What the side's controls show: the entries in its list, the history (newest first) in its
  // path field's drop-down, the path field's text, and the drive in its drive field (blank off a
  // drive).
  zq::rt::Queue& Entries() { return entries_; }
  const zq::rt::Queue& Entries() const { return entries_; }
  zq::rt::Queue& History() { return history_; }
  const zq::rt::Queue& History() const { return history_; }
  std::string& PathText() { return pathText_; }
  const std::string& Drive() const { return drive_; }
  std::string& Drive() { return drive_; }

 private:
  void Remember(const std::string& folder);
  void Follow(const std::optional<zq::rt::Record>& was);
  std::set<std::string> MarkedNames() const;

  Guarded<std::string>& folder_;
  zq::rt::Queue entries_;
  zq::rt::Queue history_;
  std::string pathText_;
  std::string drive_;
  std::vector<std::string> leftOut_;  // the names the last listing left out
  std::set<std::string> told_;        // the folders whose left-out names were given
  uint32_t cursor_ = 0;
  bool cursorMoved_ = false;
};

// Lazy mode's state (LAZYMODE): idle until a start finds folders to visit (its button reads
// "Lazy"), running while it steps the right panel through them ("Stop"), stopped once the user
// has stopped it ("Semi-Auto").
enum class LazyState : uint8_t { Idle, Running, Stopped };

// The explorer as it stands between openings of its window: both panels, the drives and lazy
// mode. The file commands and the window act on it; nothing of one opening of the window is
// kept here.
class Explorer {
 public:
  Explorer();
  Explorer(const Explorer&) = delete;
  Explorer& operator=(const Explorer&) = delete;

  ExplorerPanel& Left() { return left_; }
  ExplorerPanel& Right() { return right_; }
  ExplorerPanel& Other(const ExplorerPanel& panel) { return &panel == &left_ ? right_ : left_; }
  zq::rt::Queue& Drives() { return drives_; }

  // Lazy mode, and QD, the folders it visits (sorted by SORTDESTDIR, its current entry the
  // folder shown).
  std::atomic<LazyState> LAZYMODE{LazyState::Idle};
  zq::rt::Queue QD;

 private:
  ExplorerPanel left_;
  ExplorerPanel right_;
  zq::rt::Queue drives_;  // QDRIVE: the drives of both drive fields
};

// The explorer open on this process's explorer thread, for a look from another thread (tests
// read its panels and lazy mode while it runs); null when none is open.
Explorer* OPENEXPLORER();
