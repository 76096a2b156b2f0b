// The explorer's window procedure: its opening, its events, its keys and its preview, each in
// a file of its own, all on the explorer thread. The window is a view that opens onto the
// program's explorer: what it keeps is its own for one opening.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "ExplorerParts.h"
#include "PreviewLoader.h"
#include "app/Explorer.h"
#include "hostlib/Picture.h"
#include "hostlib/WinPos.h"
#include "orvid/controlnumbers.h"
#include "zqruntime/window.h"

// Where the preview shows (IMGACT): the picture chosen in one panel over the other one.
enum PREVIEWMODE : uint8_t { kPreviewOff = 0, kPreviewOverLeft = 1, kPreviewOverRight = 2 };

class ExplorerWindow : public CommandWindow {
 public:
  explicit ExplorerWindow(Explorer& explorer);
  // Opens the window and runs its loop until it closes.
  void Run();
  void Close();

  // The window the commands run in: the owner of the explorer's dialogs (DWHANDLE, 0 while
  // the window is not open), centring them, and the panels redrawn.
  HWND Owner() const override { return w_.Handle(); }
  void Centre(HWND dialog) override { WPC.CENTERWIN(dialog); }
  void RedrawPanels() override;
  COPYTARGET CopyTarget() const override { return FMODE; }

 private:
  // A key as the explorer takes it: the control it was pressed in, and the panel it acts on
  // (the list it was pressed in, else the list the buttons' keys go to) with its chosen row.
  struct KeyPress {
    uint32_t key;
    int32_t field;
    bool inList;
    ExplorerPanel& panel;
    int32_t choice;
  };
  using KeyAction = void (ExplorerWindow::*)(const KeyPress&);
  // A key, its action, and the button that presses it (0: none).
  struct KeyBinding {
    const char* key;
    KeyAction action;
    int32_t button = 0;
  };
  // Each panel's controls.
  struct PanelControls {
    int32_t list, path, drive;
  };

  // Opening.cpp
  void Open();
  void OpenPanels();
  void LoadIcons();
  void SetResizeRules();
  void Bind();
  void ShowMode(std::string_view text, COLORREF colour);

  // ExplorerEvents.cpp
  void Handle();
  void Accepted(int32_t field);
  void OpenTyped(ExplorerPanel& panel, int32_t field);
  void Sized();
  void ShowFolder();
  void Redraw();
  void ShowEntries(ExplorerPanel& panel);
  ExplorerPanel& PanelOf(int32_t control);
  const PanelControls& ControlsOf(const ExplorerPanel& panel) const;
  static bool IsList(int32_t control);

  // Keys.cpp
  static std::span<const KeyBinding> Keys();
  void Key(int32_t field, uint32_t key);
  void PressButton(int32_t button);
  void Enter(const KeyPress& k);
  void Up(const KeyPress& k);
  void EditFolderFile(const KeyPress& k);
  void SwitchMode(const KeyPress& k);
  void Copy(const KeyPress& k);
  void Convert(const KeyPress& k);
  void NewFolder(const KeyPress& k);
  void Mark(const KeyPress& k);
  void Delete(const KeyPress& k);
  void Settings(const KeyPress& k);
  void CloseKey(const KeyPress& k);
  void FocusPath(const KeyPress& k);
  void LazyStep(const KeyPress& k);
  void ListAnew(const KeyPress& k);
  void RightClick(const KeyPress& k);
  void Moved(ExplorerPanel& panel);
  void TellLeftOut(ExplorerPanel& panel);
  void SwitchLazyMode();
  void ShowLazyMode();
  void ShowLazyButton(std::string_view text, COLORREF colour);

  // Preview.cpp
  void SwitchPreview(const KeyPress& k);
  void SetImageMode();
  void DisplayImage(int32_t list);
  void PreviewReady();

  Explorer& ex_;
  zq::rt::Window w_;
  FileCommands commands_{ex_, *this};
  PREVIEWMODE IMGACT = kPreviewOff;  // the preview, off or over one panel
  COPYTARGET FMODE = kCopyAsIcon;    // what F5 and F7 make in the other folder
  std::string OLDDIR;                // the folder just left, where the cursor lands after a move
  WINPOSCLASS WPC;          // the positions, resize rules and dialog centring
  PICTURE CLAIMAGE;         // the preview picture
  std::string IMAGEINFO;    // the preview's information line
  std::unique_ptr<PreviewLoader> preview_;
  int32_t list_ = orvid::res::ExplorerWindow::LeftPanel;  // the list the buttons' keys go to
};
