// The entry procedure and the main window: start-up, the event loop, the two jobs' buttons and
// the closing protocol.
#include <memory>
#include <optional>
#include <string>

#include "RootFolder.h"
#include "app/Explorer.h"
#include "app/Helpers.h"
#include "app/IniFile.h"
#include "app/MainWindow.h"
#include "app/MediaList.h"
#include "app/Pass.h"
#include "app/Scan.h"
#include "app/SettingsWindow.h"
#include "app/State.h"
#include "app/Text.h"
#include "app/Titles.h"
#include "hostlib/Dialogs.h"
#include "hostlib/EditIP.h"
#include "hostlib/Procedures.h"
#include "hostlib/ResizeRules.h"
#include "hostlib/WinPos.h"
#include "orvid/controlnumbers.h"
#include "orvid/icons.h"
#include "orvid/windows.h"
#include "zqplatform/codepage.h"
#include "zqplatform/files.h"
#include "zqplatform/folderlock.h"
#include "zqplatform/handles.h"
#include "zqruntime/dialogs.h"
#include "zqruntime/dirlist.h"
#include "zqruntime/threads.h"
#include "zqruntime/window.h"
#include "zqvantor/tray.h"

namespace {

namespace mw = orvid::res::MainWindow;
using zq::rt::Window;

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr const char* kRootNotHeld = "Root Folder Name cannot be addressed as it stands.";

// The layout list's editable columns: Align, DX, DY, Scale, Auto, Cols, Rows, Top, Bot, TBot,
// F Size and I-View.
constexpr const char* kLayoutSpec =
    "@2~Top|Center|Bottom~3;#3~~0|999|1~1;#4~~0|999|1~1;#5~~0|5|.1;@6~OMI|ALL~2;#8~~1|10|1;#9~~1|10|1;"
    "#10~~0|50|1;#11~~0|50|1;#12~~-50|50|1;@13~Small|Normal~2;@14~Yes|No~2;";

class MainWindow {
 public:
  MainWindow() : w_(orvid::res::WindowDefinition("MainWindow")), entry_(SharedLayout(QDIRTYPE())) {}

  void Run(const std::string& home) {
    INIPATH = home;
    EXPRUNNING = 0;
    w_.Open();
    MWTHREAD = w_.Thread();
    MWHANDLE = w_.Handle();
    BindControls();
    GETINI();
    w_.Refresh(mw::LayoutList);
    CREATETRAYICON(MWHANDLE, "__\\__\\_Res\\movieclip32_ico", orvid::TrayTip(), "", kTrayDoubleClick);
    ShowBackground();
    w_.SetLineHeight(mw::FolderList, 11);
    for (const auto& [icon, file] : kFolderIconFiles) {
      std::string name = std::string("~..\\..\\_Res\\") + file + ".ico";
      w_.SetIcon(mw::FolderList, static_cast<int32_t>(icon), LoadIconA(zq::rt::IconInstance(), name.c_str()));
    }
    w_.AddAlert(zq::rt::KeyCode("F1"));  // the window's help file
    MWWINPOS.INIT(w_, 1, 0, 1, kTopRight, kKeepSize);
    MWWINPOS.SET(mw::Background, kBottomRight, kKeepSize, 1, 0);
    MWWINPOS.SET(mw::FolderFrame, kTopLeft, kGrowWidth | kGrowHeight, 1, 0);
    // The progress bar and the status line keep to the bottom across the whole width, below
    // the folder list and the picture.
    MWWINPOS.SET(mw::Progress, kBottomLeft, kGrowWidth, 0, 0);
    MWWINPOS.SET(mw::StatusLine, kBottomLeft, kGrowWidth, 0, 0);
    editip_.SORTALLOWED = 0;
    editip_.INSALLOWED = 0;
    editip_.DELALLOWED = 1;
    editip_.INIT(QSCRIPT, mw::LayoutList, kLayoutSpec);
    while (w_.Accept()) {
      if (editip_.CHECKEVENT() != 0) continue;
      if (!Handle()) break;
    }
    w_.Close();
  }

 private:
  void BindControls() {
    using zq::rt::Bind;
    w_.Use(mw::RootEntry, Bind(SCRROOT));
    using P = PROCESSOPTIONS;
    const std::pair<int32_t, uint8_t P::*> options[] = {
        {mw::DeepScan, &P::DEEPSCAN},          {mw::ReplaceIcons, &P::RMC},
        {mw::IconConvert, &P::DOICCONV},       {mw::IconResize, &P::AUTOICRESIZE},
        {mw::BackgroundConvert, &P::DOBGCONV}, {mw::BackgroundResize, &P::AUTOBGRESIZE},
        {mw::DeleteScripts, &P::DELSCRIPT},    {mw::UpdateScripts, &P::UPDSCRIPT},
        {mw::ProcessVideo, &P::PROCESSV},      {mw::VideoIndex, &P::DOINDEXV},
        {mw::VideoRemoveEmpty, &P::REMEMPTYV}, {mw::ProcessAudio, &P::PROCESSA},
        {mw::AudioIndex, &P::DOINDEXA},        {mw::AudioRemoveEmpty, &P::REMEMPTYA}};
    for (auto [control, option] : options) w_.Use(control, Bind(OPTIONS.*option));
    w_.Use(mw::Progress, Bind(progress_));
    w_.Use(mw::StatusLine, Bind(status_));
    const std::pair<int32_t, const zq::rt::FieldRefBase*> fields[] = {
        {mw::BufName, &QDIRF.NAME},          {mw::BufIcon, &QDIRF.ICON},
        {mw::BufLevel, &QDIRF.LEVEL},        {mw::BufScript, &QDIRF.SCRIPT},
        {mw::BufDirName, &QDIRF.DIRNAME},    {mw::BufCoverName, &QDIRF.CN},
        {mw::BufCoverNameAct, &QDIRF.CNACT}, {mw::BufCoverFile, &QDIRF.CF},
        {mw::BufCoverFileAct, &QDIRF.CFACT}, {mw::BufFolderFileCur, &QDIRF.DFCUR},
        {mw::BufFolderFileNext, &QDIRF.DFNEXT}, {mw::BufMediaType, &QDIRF.MTYPE},
        {mw::BufMediaName, &QDIRF.MNAME}};
    for (auto [control, field] : fields) w_.Use(control, Bind(entry_, *field));
    w_.From(mw::FolderList, QDIR);
    w_.From(mw::LayoutList, QSCRIPT);
  }

  void ShowBackground() {
    w_.SetPicture(mw::Background, INIPATH + (ST.Get().BACKGROUND == 2 ? "DuneP.jpg" : "DuneC.jpg"));
  }

  void Redraw() {
    STATUSLINE now = STATUSNOW();
    status_ = now.PROCSTAT;
    progress_ = now.SPROGRESS;
    w_.Refresh(mw::FolderList);
    w_.Display();
  }

  // False when the loop ends.
  bool Handle() {
    switch (w_.Event()) {
      case zq::rt::kOpenWindow:
        MWWINPOS.SETSTRWINPOS(MWPOS);
        MWWINPOS.RESIZE();
        SCRROOT = ROOTDIR.Get();
        Redraw();
        return true;
      case zq::rt::kCloseWindow:
        MWPOS = MWWINPOS.GETSTRWINPOS();
        w_.Disable(1, 500);
        ABORTALL = 1;
        UTDestroyTrayIcon();
        w_.Refuse();
        return true;
      case zq::rt::kTimer:
        return Tick();
      case zq::rt::kSized:
        MWWINPOS.RESIZE();
        return true;
      case zq::rt::kAlertKey:
        AlertKey();
        return true;
      case zq::rt::kAccepted:
        Accepted(w_.Field());
        return true;
      case zq::rt::kNewSelection:
        if (w_.Field() == mw::FolderList) FolderChosen();
        return true;
      default:
        ProgramEvent(w_.Event());
        return true;
    }
  }

  void ProgramEvent(int32_t event) {
    switch (event) {
      case kScanEnded:
        if (T1RUNNING) ScanEnded();
        break;
      case kPassEnded:
        if (T2RUNNING) PassEnded();
        break;
      case kStatusChanged:
        Redraw();
        break;
      case kTrayDoubleClick:
        if (EXPRUNNING && EXPTHREAD != 0) zq::rt::Post(kTrayDoubleClick, 0, EXPTHREAD);
        break;
      default:
        break;
    }
  }

  // Ends that another window took: the jobs mark them in their flags too.
  void JobEnds() {
    if (T1RUNNING && T1ENDED) ScanEnded();
    if (T2RUNNING && T2ENDED) PassEnded();
  }

  bool Tick() {
    JobEnds();
    if (!ABORTALL || EXPRUNNING || T1RUNNING || T2RUNNING) return true;
    w_.Take();
    PUTINI();
    return false;
  }

  void ScanEnded() { JobEnded(mw::ScanButton, "Scan Root", T1ENDED, T1RUNNING); }
  void PassEnded() { JobEnded(mw::StartButton, "Start", T2ENDED, T2RUNNING); }

  // The job's button reads its name again and every control of the job range is enabled. The
  // job's last status is shown first: the timer may take the end before the status event
  // queued ahead of it, and the buttons come back with the line the job left.
  void JobEnded(int32_t button, std::string_view name, std::atomic<uint8_t>& ended, std::atomic<uint8_t>& running) {
    Redraw();
    w_.SetText(button, name);
    w_.SetTextColour(button, kRed);
    w_.Enable(mw::JobRangeFirst, mw::JobRangeLast);
    ended = 0;
    running = 0;
  }

  void AlertKey() {
    uint32_t key = w_.Keycode();
    if (w_.Field() == mw::FolderList && key == zq::rt::kDoubleClick) {
      OpenInExplorer();
    } else if (key == zq::rt::KeyCode("F1")) {
      zq::rt::ShowHelp(INIPATH + w_.Definition().help, MWHANDLE);
    } else if (key == zq::rt::KeyCode("F2")) {
      STARTEXPLORER();
    } else if (key == zq::rt::KeyCode("F3")) {
      SHOWLOG();
    } else if (key == zq::rt::KeyCode("F9")) {
      SETTINGS();
      ShowBackground();
      Redraw();
    }
  }

  // The chosen folder-list entry into the window's own copy; false when none is chosen.
  bool FetchChosen() {
    std::optional<zq::rt::Record> chosen = QDIR.Peek(w_.Choice(mw::FolderList));
    if (!chosen) return false;
    entry_.Assign(*chosen);
    return true;
  }

  void OpenInExplorer() {
    if (!FetchChosen()) return;
    std::string folder = QDIRF.Folder(entry_);
    if (QDIRF.ISFOLDER(entry_) != 0) folder += WithoutTrailingBlanks(QDIRF.NAME(entry_));
    SHOWINEXPLORER(folder);
  }

  void Accepted(int32_t control) {
    switch (control) {
      case mw::FolderList: FolderChosen(); break;
      case mw::RootButton: ChooseRoot(); break;
      case mw::ScanButton: ScanButton(); break;
      case mw::StartButton: StartButton(); break;
      case mw::ExplorerButton: STARTEXPLORER(); break;
      case mw::LogButton: SHOWLOG(); break;
      case mw::SettingsButton:
        SETTINGS();
        ShowBackground();
        Redraw();
        break;
      case mw::OkButton: w_.Post(zq::rt::kCloseWindow); break;
      default: break;
    }
  }

  // A folder-list entry chosen: the layout row of its level is marked.
  void FolderChosen() {
    if (FetchChosen()) {
      int64_t level = QDIRF.LEVEL(entry_);
      if (level > 0 && level <= kLayoutRows) {
        w_.Select(mw::LayoutList, static_cast<uint32_t>(level));
        w_.Focus(mw::FolderList);
      }
    }
    Redraw();
  }

  void ChooseRoot() {
    const zq::rt::ChosenPath chosen = zq::rt::FolderDialog("Select Root", SCRROOT, MWHANDLE);
    if (!chosen.path.empty() && !RootChoiceRefused(chosen)) SCRROOT = chosen.path;
    if (!Blank(SCRROOT)) {
      SCRROOT = zq::rt::WindowsForm(SCRROOT);
      ROOTDIR.Set(SCRROOT);
    } else {
      SCRROOT = ROOTDIR.Get();
    }
    Redraw();
  }

  // The job's button reads "Stop"; every control of the range is disabled but that button and
  // the explorer's.
  void JobStarts(int32_t button) {
    jobStartedAt_ = w_.EventTime();
    w_.Take();
    w_.SetText(button, "Stop");
    w_.SetTextColour(button, kGreen);
    w_.Disable(mw::JobRangeFirst, mw::JobRangeLast);
    w_.Enable(button, button);
    w_.Enable(mw::ExplorerButton, mw::ExplorerButton);
    Redraw();
  }

  // A press of the running job's button within the desktop's double-click interval after the
  // press that started the job: the second half of a double-click on the button, which reads
  // "Stop" under the pointer only because the first half started the job.
  bool SecondPressOfADoubleClick() const {
    return jobStartedAt_ && w_.EventTime() - *jobStartedAt_ < GetDoubleClickTime();
  }

  // The root entry as typed, in its drive form (a POSIX path typed), without blanks after its
  // last name that no folder has; empty when blank, after the stored root has been put back.
  std::string TypedRoot() {
    w_.Take();
    if (Blank(SCRROOT)) {
      SCRROOT = ROOTDIR.Get();
      Redraw();
      return {};
    }
    const std::string typed = TypedText(SCRROOT, w_.Text(mw::RootEntry));
    // The entry shows the stored root without its final blanks, and then stands for it; any
    // other text, the shown one with blanks typed after it too, is the root typed.
    const std::string stored = ROOTDIR.Get();
    const bool shown = typed == WithoutTrailingBlanks(stored);
    return TypedFolder(zq::rt::WindowsForm(shown ? stored : typed));
  }

  // A root with a name the file layer cannot address as it stands is refused before any job:
  // it would reach another folder than the one on disk. True when refused.
  static bool RootNameRefused(const std::string& root, const char* procedure) {
    return NameRefused(root, kRootNotHeld, procedure, MWHANDLE);
  }
  static bool RootChoiceRefused(const zq::rt::ChosenPath& chosen) {
    return ChoiceRefused(chosen, kRootNotHeld, "SelectRoot", MWHANDLE);
  }

  // Only a typed root that is a folder is scanned and becomes the root; else the list keeps
  // what it holds.
  void ScanButton() {
    if (T1RUNNING) {
      if (!SecondPressOfADoubleClick()) T1ABORT = 1;
      return;
    }
    const std::string root = TypedRoot();
    if (root.empty() || RootNameRefused(root, "ScanRoot")) return;
    if (const uint32_t error = RootFolderError(root); error != 0) {
      ERRORMSG("Root Folder not found.", "ScanRoot", WithoutTrailingBlanks(SCRROOT), static_cast<int16_t>(error),
               kOkOnly, 0, MWHANDLE);
      return;
    }
    JobStarts(mw::ScanButton);
    SCRROOT = root;
    ROOTDIR.Set(root);
    T1GROUPF.ROOT.Set(T1GROUP, root);
    T1GROUPF.THREADNR.Set(T1GROUP, MWTHREAD);
    T1ENDED = 0;
    T1RUNNING = 1;
    T1ABORT = 0;
    if (zq::rt::StartThread(SCANDIRTH, std::string(T1GROUP.Bytes())) == 0) ScanEnded();
  }

  void StartButton() {
    if (T2RUNNING) {
      if (!SecondPressOfADoubleClick()) T2ABORT = 1;
      return;
    }
    // The pass works on the root last scanned or chosen; another one typed is not taken.
    const std::string root = TypedRoot();
    if (!root.empty() && RootNameRefused(root, "WriteScript")) return;
    if (root.empty() || !SameRootFolder(root, ROOTDIR.Get())) {
      ERRORMSG("Run Scan Root First.", "WriteScript", root.empty() ? "" : WithoutTrailingBlanks(SCRROOT), -1, kOkOnly,
               0, MWHANDLE);
      return;
    }
    JobStarts(mw::StartButton);
    T2GROUPF.QDIR.Set(T2GROUP, &QDIR);
    T2GROUPF.THREADNR.Set(T2GROUP, MWTHREAD);
    T2ENDED = 0;
    T2RUNNING = 1;
    T2ABORT = 0;
    if (zq::rt::StartThread(WRITESCRIPTTH, std::string(T2GROUP.Bytes())) == 0) PassEnded();
  }

  Window w_;
  EDITIP editip_;
  zq::rt::Record entry_;  // the chosen folder-list entry, shown by the hidden controls
  std::string status_;
  int16_t progress_ = 0;
  std::string SCRROOT;   // the root as the root entry shows it
  WINPOSCLASS MWWINPOS;  // the window's position and its controls' rules
  std::optional<DWORD> jobStartedAt_;  // the time of the press that started the last job
};

}  // namespace

void orvid::_main(std::string_view programFolder) {
  ABORTALL = 0;
  EXPRUNNING = 0;
  EXPTHREAD = 0;
  MAIN(programFolder);
}

void MAIN(std::string_view programFolder) {
  zq::rt::SetIconInstance(orvid::res::IconInstance());
  zq::rt::MergeWhilePending(kStatusChanged);
  SetDialogsClosingFlag(&ABORTALL);
  // The home is the program folder as it stands: through a name the Windows view cannot hold
  // ("pro\g"), the settings of another folder would be read and replaced.
  std::string notHeld;
  const std::optional<std::string> view =
      programFolder.starts_with('/') ? zq::fs::ExactWindowsPath(programFolder, &notHeld) : std::nullopt;
  if (!view) {
    const std::string folder = zq::text::Utf8ToAnsi(programFolder);
    ERRORMSG("Program Folder Name cannot be addressed as it stands.", "Main",
             notHeld.empty() ? folder : folder + " - " + WhyNotHeld(notHeld), static_cast<int16_t>(ERROR_INVALID_NAME),
             kOkOnly, 0, 0);
    return;
  }
  // One program per program folder: a second one would read and write the same settings.
  const std::string home = CHECKPATH(*view);
  const std::unique_ptr<zq::fs::FolderLock> running = zq::fs::FolderLock::Take(home.c_str());
  if (!running) {
    const DWORD error = GetLastError();
    ERRORMSG(error == ERROR_LOCK_VIOLATION ? "Orvid is Already Running from this Folder."
                                           : "Error Locking the Program Folder.",
             "Main", home, static_cast<int16_t>(error), kOkOnly, 0, 0);
    return;
  }
  MainWindow window;
  window.Run(home);
}
