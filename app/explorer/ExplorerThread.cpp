// The explorer thread: the program's explorer in a window on it (DUNECOMMANDER), the explorer
// open there, and the folder the main window sends it.
#include <utility>

#include "ExplorerWindow.h"
#include "app/Explorer.h"
#include "app/Guarded.h"
#include "app/MainWindow.h"
#include "app/State.h"
#include "app/Events.h"
#include "zqruntime/window.h"

namespace {

Guarded<std::string> shownFolder;  // SHOWINEXPLORER's folder until TAKESHOWNFOLDER takes it

std::atomic<Explorer*> openExplorer{nullptr};

// Clears EXPTHREAD, then EXPRUNNING when the loop ends, however it ends.
struct RunningFlags {
  ~RunningFlags() {
    EXPTHREAD = 0;
    EXPRUNNING = 0;
  }
};

// Makes the explorer the open one while it lives.
struct OpenWhile {
  explicit OpenWhile(Explorer& explorer) { openExplorer = &explorer; }
  ~OpenWhile() { openExplorer = nullptr; }
};

}  // namespace

Explorer* OPENEXPLORER() { return openExplorer; }

void DUNECOMMANDER(std::string_view) {
  Explorer& explorer = EXPLORERSTATE();
  ExplorerWindow window(explorer);
  {
    RunningFlags flags;
    OpenWhile open(explorer);
    window.Run();
  }
  window.Close();
}

void SHOWINEXPLORER(std::string_view folder) {
  if (EXPRUNNING) {
    shownFolder.Set(std::string(folder));
    if (const uint32_t thread = EXPTHREAD; thread != 0) zq::rt::Post(kShowInExplorer, 0, thread);
    return;
  }
  RPPATH.Set(std::string(folder));
  STARTEXPLORER();
}

std::string TAKESHOWNFOLDER() {
  std::string taken;
  shownFolder.Change([&](std::string& folder) { taken = std::exchange(folder, {}); });
  return taken;
}
