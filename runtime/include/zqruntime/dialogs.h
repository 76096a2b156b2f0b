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

// The chosen file as chosen, or empty when cancelled.
std::string OpenFileDialog(std::string_view title, std::string_view extension, HWND owner = 0);
// The file to write, or empty when cancelled. A name whose last name does not end in the
// extension (in any letter case) gets it appended, and the question whether to replace a file
// is asked of that name, the one to be written: when a file or a link stands there, a message
// box (title, MB_YESNO) asks, and No asks for the file again. A last name the file layer cannot
// hold as it stands (a final blank or dot) comes back as chosen, unasked, for the caller to
// refuse: it must never reach its neighbour without the blank.
std::string SaveFileDialog(std::string_view title, std::string_view extension, HWND owner = 0);
// The chosen folder ending in "\", or empty when cancelled.
std::string FolderDialog(std::string_view title, std::string_view start = {}, HWND owner = 0);

// A plain message box; the button pressed.
int32_t Message(std::string_view text, std::string_view caption = {}, uint32_t type = MB_OK, HWND owner = 0);

// Shows the help file (a text file; the name in the Windows view, relative names from the
// current folder). False when it cannot be read.
bool ShowHelp(std::string_view helpFile, HWND owner = 0);

}  // namespace zq::rt
