// The program's shared state and its start values.
#include "app/State.h"

#include "app/Explorer.h"
#include "zqruntime/window.h"

using zq::rt::Queue;
using zq::rt::Record;

// The deleter does nothing, so the shared_ptr never owns the layout. The layout must outlive every
// queue and record made from it.
std::shared_ptr<const zq::rt::RecordLayout> SharedLayout(const zq::rt::RecordLayout& layout) {
  return std::shared_ptr<const zq::rt::RecordLayout>(&layout, [](const zq::rt::RecordLayout*) {});
}

// The views come first: the queues below are made from their layouts.
const QDIRFIELDS QDIRF;
const MFQFIELDS MFQF;
const QSCRIPTFIELDS QSCRIPTF;
const EXTFIELDS VEXTF(10);
const EXTFIELDS AEXTF(32);
const QNOSCANFIELDS QNOSCANF;
const T1GROUPFIELDS T1GROUPF;
const T2GROUPFIELDS T2GROUPF;

// Each queue shares the layout its view was built on, so the views above are defined first.
Queue QDIR(SharedLayout(QDIRTYPE()));
Queue MFQ(SharedLayout(MFQTYPE()));
Queue QSCRIPT(SharedLayout(QSCRIPTTYPE()));
Queue VEXTENSIONS(SharedLayout(VEXTTYPE()));
Queue AEXTENSIONS(SharedLayout(AEXTTYPE()));
Queue QNOSCAN(SharedLayout(QNOSCANTYPE()));

// Read with Get and replaced with Change or Set, as the tests do. Guarded wraps the settings group
// and three of the paths below.
Guarded<SETTINGSGROUP> ST;
MEDIATOTALS MFSIZE;

PROCESSOPTIONS OPTIONS;

// Atomic because the windows' and jobs' threads read these flags while others set them.
std::atomic<uint8_t> ABORTALL{0};
std::atomic<uint8_t> EXPRUNNING{0};
std::atomic<uint32_t> EXPTHREAD{0};
std::atomic<uint8_t> T1RUNNING{0};
std::atomic<uint8_t> T1ABORT{0};
std::atomic<uint8_t> T2RUNNING{0};
std::atomic<uint8_t> T2ABORT{0};
std::atomic<uint8_t> T1ENDED{0};
std::atomic<uint8_t> T2ENDED{0};

Record T1GROUP(SharedLayout(T1GROUPTYPE()));
Record T2GROUP(SharedLayout(T2GROUPTYPE()));

std::atomic<uint32_t> MWTHREAD{0};
std::atomic<HWND> MWHANDLE{0};
std::atomic<HWND> LWHANDLE{0};

std::string INIPATH;
Guarded<std::string> ROOTDIR;
Guarded<std::string> RPPATH;
Guarded<std::string> LPPATH;
std::string MWPOS;
std::string EWPOS;

namespace {

// Made at its first use, after the records its queues are laid out by.
std::unique_ptr<Explorer>& ExplorerHeld() {
  // Made once, and RESETSTATE replaces what it holds. A reference from EXPLORERSTATE is therefore
  // valid only until the next reset, and callers must fetch it again afterwards.
  static std::unique_ptr<Explorer> held = std::make_unique<Explorer>();
  return held;
}

}  // namespace

Explorer& EXPLORERSTATE() { return *ExplorerHeld(); }

// The ended flag is set before the post, so whoever handles the posted event already sees the flag
// set.
void POSTJOBEND(int32_t event, uint32_t thread) {
  if (event == kScanEnded) T1ENDED = 1;
  if (event == kPassEnded) T2ENDED = 1;
  zq::rt::Post(event, 0, thread);
}

std::function<void(int32_t)> JOBTESTHOOK;

void RUNJOB(int32_t event, uint32_t thread, const std::function<void()>& work) {
  // Posting from a destructor sends the end event even if work or the hook throws.
  struct EndEvent {
    int32_t event;
    uint32_t thread;
    ~EndEvent() { POSTJOBEND(event, thread); }
  } end{event, thread};
  if (JOBTESTHOOK) JOBTESTHOOK(event);
  work();
}

void RESETSTATE() {
  // Each queue's records are freed and its buffer cleared, so neither a record nor a half-filled
  // buffer survives a reset.
  for (Queue* q : {&QDIR, &MFQ, &QSCRIPT, &VEXTENSIONS, &AEXTENSIONS, &QNOSCAN}) {
    q->Free();
    q->ClearBuffer();
  }
  ST.Set({});
  MFSIZE = {};
  OPTIONS = {};
  for (std::atomic<uint8_t>* flag :
       {&ABORTALL, &EXPRUNNING, &T1RUNNING, &T1ABORT, &T2RUNNING, &T2ABORT, &T1ENDED, &T2ENDED}) {
    *flag = 0;
  }
  EXPTHREAD = 0;
  JOBTESTHOOK = nullptr;
  T1GROUP.Clear();
  T2GROUP.Clear();
  MWTHREAD = 0;
  MWHANDLE = 0;
  LWHANDLE = 0;
  for (std::string* text : {&INIPATH, &MWPOS, &EWPOS}) text->clear();
  for (Guarded<std::string>* path : {&ROOTDIR, &RPPATH, &LPPATH}) path->Set({});
  // A new Explorer is made rather than clearing the old one, so panels, history and LAZYMODE all
  // start over.
  ExplorerHeld() = std::make_unique<Explorer>();
}
