// Size texts, folder sizes, the picture-conversion option codes, path surgery and the question
// for a long job's errors, shared by the scan, the pass, the catalogs, the media list and the
// explorer. Paths are Windows paths
// with "\" between names; a folder path these procedures return ends with "\".
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/PictureRules.h"
#include "zqplatform/messages.h"

class FILEIO;
namespace zq::rt {
struct ChosenPath;
}

// A per-item error of a long job in the error dialog over the main window (Cancel, Ignore and
// Ignore All), unless silenced; Ignore All silences the rest. The answer, 0 when silenced.
uint8_t AskUnlessSilenced(bool& silenced, std::string_view message, std::string_view procedure,
                          std::string_view details, int32_t code);

// A byte count as text: below 1,024 the plain number and " Bs", else the count in Kb, Mb or
// Gb (powers of 1,024) rounded to two decimals, right-aligned in ten characters with
// thousands separated by ",", and the unit ("  1,023.00 Kb"). No trailing blanks.
std::string HRSIZE(double size);

// The bytes of every file below the folder, sub-folders to any depth. Symbolic links to
// folders are not followed; a folder that cannot be listed adds 0.
double GETDIRSIZE(std::string_view folder);

// Conversion filter code: the filter's value (Bilinear 0, Fast 1, Bicubic 2).
uint8_t GETFILTER(PictureFilter filter);
// Conversion resize code: the mode's value (None 0, Bigger 1, Smaller 2, Both 3), with
// kKeepAspectRatio added to a mode other than None when keepAspect is not 0.
constexpr uint8_t kKeepAspectRatio = 4;
uint8_t GETRESIZE(ResizeMode mode, uint8_t keepAspect);
// The explorer's preview keeps a picture's aspect ratio: the code it converts by, which the
// settings file stores.
uint8_t PreviewResizeCode(ResizeMode mode);
// The mode a resize code holds, its keep-aspect bit aside.
ResizeMode ResizeModeOfCode(uint8_t code);

// The drive root ("D:\") or the share root ("\\nas\media\"); empty for a network path of
// fewer than four "\".
std::string GETROOT(std::string_view path);
// The parent folder ending in "\"; a drive or share root comes back unchanged. *shortened,
// when given, is set to 1 when the path was shortened and otherwise left as it was.
std::string GETUPDIR(std::string_view path, uint8_t* shortened = nullptr);
// The name without its last extension ("alien.part1.mkv" gives "alien.part1").
std::string GETFILE(std::string_view name);
// The text after the last "." (case kept), empty when there is no ".".
std::string GETEXT(std::string_view name);
// The last folder name of the path ("C:" for a drive root), empty when there is none.
std::string GETSUBDIR(std::string_view path);
// The path relative to the media root, with a leading and a trailing "\"; empty when the
// root is blank. The root's length is dropped from the front whether or not the path lies
// under it.
std::string FIXPATH(std::string_view path, std::string_view root);

// One entry of a folder listing: its name as listed, its size in bytes (files), and whether it
// is a folder and whether it is a symbolic link.
struct FolderEntry {
  std::string name;
  double size;
  bool folder;
  bool link;
};
// The entries of a folder (a path ending in "\"), "." and ".." included, in the listing's order,
// each name exactly as it stands on disk; no entries for a folder that is not there. None for a
// folder that stands but cannot be read (the user may not list or enter it), with the thread's
// last error set. A folder that can be read lists "." and ".." at least; a drive or share root
// lists neither, so an empty root counts as unread only when its listing was refused.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder);

// A folder path the user typed (the root entry, the explorer's path fields): the blanks after
// its last name belong to it when a folder of exactly that name stands on disk ("D:\disk "
// beside "D:\disk"), else they are dropped. A kept blank makes a name NameNotHeld reports, so
// the caller refuses the path rather than reach the neighbour without the blank.
std::string TypedFolder(std::string_view typed);
// What the user typed into a field bound to a text: the bound text has lost the blanks typed
// after the last name, which the control's own text (raw) still holds. Raw when it is the
// bound text with blanks after it, else the bound text.
std::string TypedText(std::string_view bound, std::string_view raw);
// The path with a final "\", its last name kept whole (CHECKPATH drops a final blank, and a
// final blank names another folder than the one without it).
std::string WithSeparator(std::string_view path);
// Why no folder stands at a path (a final "\" allowed), as a system error: nothing there, or a
// file in its place (ERROR_DIRECTORY); 0 when a folder (or a link to one) stands there.
uint32_t FolderError(std::string_view path);
inline bool IsFolder(std::string_view path) { return FolderError(path) == 0; }
// The first name of a Windows-view path that the file layer cannot hold exactly, quoted, and
// why ("\"disk \" ends in a blank"); empty when each name can be addressed as it stands.
std::string NameNotHeld(std::string_view path);
// A name the file layer cannot hold exactly, quoted, and why ("\"pro\\g\" holds a character
// Windows forbids in a name").
std::string WhyNotHeld(std::string_view name);
// A path refused for such a name: the error dialog over owner with the message, the procedure,
// the name and why (NameNotHeld), and the system's code for an invalid name. True when refused;
// false, showing nothing, when each name can be addressed as it stands.
bool NameRefused(std::string_view path, std::string_view message, std::string_view procedure, HWND owner);
// A path chosen in one of the program's file or folder dialogs, refused as NameRefused refuses
// one typed: for the name the dialog found its Windows view cannot hold ("weird\\name.csv"),
// else for a name of the path NameNotHeld finds. True when refused.
bool ChoiceRefused(const zq::rt::ChosenPath& chosen, std::string_view message, std::string_view procedure,
                   HWND owner);
// Whether two paths alike without regard to case name one folder: they are written alike, or
// the file layer (which takes an exact name before one of another case) finds one folder for
// both. On a disk that tells case apart, "D:\FILMS" beside "D:\Films" is another folder; paths
// it finds nothing for count as one, for the caller's check of the folder to report.
bool OneFolderInAnyCase(std::string_view a, std::string_view b);
// Whether two roots name one folder: each in its drive form (a POSIX path by the drive map)
// with a final "\", alike without regard to case by the code page's letters, and one folder
// on disk (OneFolderInAnyCase).
bool SameRootFolder(std::string_view a, std::string_view b);
// Whether the file at path holds at least one byte; an empty file holds none, as a missing one.
bool HasBytes(FILEIO& file, std::string_view path);
// The last name of a file's path in the case it stands in on disk, found as the file layer
// finds names (case-blind where the exact name is missing); as written when none matches.
std::string NameOnDisk(std::string_view path);

// Settings words, keys and extensions are plain ASCII: compared without regard to case and
// lower-cased letter by letter.
bool SameWordNC(std::string_view a, std::string_view b);
std::string LowerWord(std::string_view word);
// An icon alignment in the player's words: "Bot" in any case, as earlier editors wrote it, is
// "Bottom"; any other text as it is.
std::string_view AlignmentWord(std::string_view word);
