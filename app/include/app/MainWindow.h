// The entry procedure, the main window and the status line every long job reports to.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "hostlib/Wrappers.h"

// The program's entry procedure: clears ABORTALL, EXPRUNNING and EXPTHREAD and runs MAIN in
// the program folder given (the executable's; tests give one of their own).
namespace orvid {
void _main(std::string_view programFolder);
}

// The main window, on the calling thread, until it has closed. The program folder (its POSIX
// path as it stands) is its home, INIPATH, in the Windows view: its settings, data files, help
// file and pictures are there, and no other folder's, the current one included, is read or
// written as one. A folder that view cannot address exactly is refused with a message, and
// nothing is read or written.
void MAIN(std::string_view programFolder);

// The status line's modes, given to UPDATESTATUS in place of a percentage.
constexpr int32_t kClearStatus = -1;  // clears the line and the bar
constexpr int32_t kStatusText = -2;   // sets the line, even to a blank text (the bar's value is -2)
constexpr int32_t kStatusBusy = -99;  // the text, " - Busy: " and the time since TI started; the bar as it is

// Status and progress from any thread: pct 0 to 100 with a text that replaces the status line
// when not blank, or one of the modes above. Posts kStatusChanged to MWTHREAD.
void UPDATESTATUS(int32_t pct, std::string_view msg);

// Starts the explorer thread, or shows that it already runs.
void STARTEXPLORER();

// The status line and the progress bar's value, copied together under their lock.
struct STATUSLINE {
  std::string PROCSTAT;  // at most 63 characters
  int16_t SPROGRESS = 0;
};
STATUSLINE STATUSNOW();

// The scan's timer: its thread starts it as the scan begins, and the busy time its status lines
// show (kStatusBusy) is read from it.
extern TIMER TI;
