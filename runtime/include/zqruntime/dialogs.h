// The runtime's standard dialogs: open, save and folder selection, the plain message box and
// the program's help file. Paths are in the Windows view (ANSI). Each dialog is a question of
// zqplatform/questions.h, modal to the owner's window (none given: the calling thread's current
// window) and answered there.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "zqplatform/filedialog.h"
#include "zqplatform/msgbox.h"

namespace zq::rt {

// A path chosen in a file or folder dialog: in the Windows view, or, where that view cannot
// address it exactly, as it stands (the POSIX path chosen) with the first name the view cannot
// hold in notHeld ("weird\\name.csv", "blank.csv "). Through the view such a path would read
// as another one ("weird\\name.csv" as "name.csv" in the folder "weird"), so the caller
// refuses it. An empty path: cancelled.
struct ChosenPath {
  std::string path;
  std::string notHeld;
};

// The chosen file.
ChosenPath OpenFileDialog(std::string_view title, std::string_view extension, HWND owner = 0);
// The file to write. A name whose last name does not end in the extension (in any letter case)
// gets it appended, and the question whether to replace a file is asked of that name, the one
// to be written: when a file or a link stands there, a message box (title, MB_YESNO) asks, and
// No asks for the file again. A path with a name the file layer cannot hold as it stands (a
// final blank or dot, a "\\" inside a name) comes back as chosen, unasked, for the caller to
// refuse: it must never reach another file.
ChosenPath SaveFileDialog(std::string_view title, std::string_view extension, HWND owner = 0);
// The chosen folder, ending in "\\" in the Windows view.
ChosenPath FolderDialog(std::string_view title, std::string_view start = {}, HWND owner = 0);

// A plain message box; the button pressed.
int32_t Message(std::string_view text, std::string_view caption = {}, uint32_t type = MB_OK, HWND owner = 0);

// Shows the help file (a text file; the name in the Windows view, relative names from the
// current folder). False when it cannot be read.
bool ShowHelp(std::string_view helpFile, HWND owner = 0);

}  // namespace zq::rt
