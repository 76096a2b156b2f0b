// The standard dialogs, as questions of the window model.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "zqplatform/files.h"
#include "zqruntime/dialogs.h"
#include "zqruntime/window.h"

namespace zq::rt {

namespace {

// The window a dialog is modal to: the owner given, else the thread's current window.
HWND OwnerOr(HWND owner) {
  if (owner != 0) return owner;
  Window* current = CurrentWindow();
  return current ? current->Handle() : 0;
}

// The answer in the Windows view, or as it stands where that view cannot address it; an empty
// path for a cancel.
ChosenPath Ask(zq::ui::FileDialogKind kind, std::string_view title, std::string_view extension, std::string_view start,
               HWND owner) {
  zq::ui::FileDialogRequest r;
  r.kind = kind;
  r.owner = OwnerOr(owner);
  r.title = std::string(title);
  r.extension = std::string(extension);
  if (!start.empty()) {
    DWORD error = 0;
    r.folder = zq::fs::ResolvePath(start, &error);
  }
  const std::optional<std::string> chosen = zq::ui::AskFileName(r);
  if (!chosen) return {};
  if (chosen->front() != '/') return {*chosen, {}};
  ChosenPath answer;
  const std::optional<std::string> view = zq::fs::ExactWindowsPath(*chosen, &answer.notHeld);
  answer.path = view.value_or(*chosen);
  return answer;
}

// The last name of a path, after its last separator.
std::string_view LastName(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// The name with the extension appended, unless its last name ends in it in any letter case.
std::string WithExtension(std::string name, std::string_view extension) {
  if (extension.empty()) return name;
  const std::string wanted = extension.front() == '.' ? std::string(extension) : "." + std::string(extension);
  const std::string_view last = LastName(name);
  const bool has = last.size() >= wanted.size() &&
                   std::equal(wanted.begin(), wanted.end(), last.end() - static_cast<std::ptrdiff_t>(wanted.size()),
                              [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                          std::tolower(static_cast<unsigned char>(b)); });
  return has ? name : name + wanted;
}

// Whether something other than a folder stands at the name as the file layer finds it: a file
// or a link, one that leads nowhere too.
bool EntryStandsAt(const std::string& name) {
  DWORD error = 0;
  const std::string path = zq::fs::ResolvePath(name, &error);
  if (path.empty()) return false;
  std::error_code failed;
  const std::filesystem::file_status status = std::filesystem::symlink_status(path, failed);
  return !failed && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool ReplaceConfirmed(const std::string& name, std::string_view title, HWND owner) {
  const std::string text = name + " already exists.\r\nDo you want to replace it?";
  const std::string caption(title);
  return MessageBoxA(OwnerOr(owner), text.c_str(), caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

}  // namespace

ChosenPath OpenFileDialog(std::string_view title, std::string_view extension, HWND owner) {
  return Ask(zq::ui::FileDialogKind::Open, title, extension, {}, owner);
}

ChosenPath SaveFileDialog(std::string_view title, std::string_view extension, HWND owner) {
  std::string folder;
  for (;;) {
    ChosenPath chosen = Ask(zq::ui::FileDialogKind::Save, title, extension, folder, owner);
    if (chosen.path.empty() || !chosen.notHeld.empty() || !zq::fs::HoldsExactly(LastName(chosen.path))) return chosen;
    chosen.path = WithExtension(chosen.path, extension);
    if (!EntryStandsAt(chosen.path) || ReplaceConfirmed(chosen.path, title, owner)) return chosen;
    folder = chosen.path.substr(0, chosen.path.size() - LastName(chosen.path).size());
  }
}

ChosenPath FolderDialog(std::string_view title, std::string_view start, HWND owner) {
  ChosenPath folder = Ask(zq::ui::FileDialogKind::Folder, title, {}, start, owner);
  if (!folder.path.empty() && folder.notHeld.empty() && folder.path.back() != '\\') folder.path += '\\';
  return folder;
}

int32_t Message(std::string_view text, std::string_view caption, uint32_t type, HWND owner) {
  std::string t(text), c(caption);
  return MessageBoxA(OwnerOr(owner), t.c_str(), c.c_str(), type);
}

bool ShowHelp(std::string_view helpFile, HWND owner) {
  DWORD error = 0;
  std::string path = zq::fs::ResolvePath(helpFile, &error);
  if (path.empty()) return false;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  std::string name(helpFile);
  std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  MessageBoxA(OwnerOr(owner), text.str().c_str(), name.c_str(), MB_OK | MB_ICONASTERISK);
  return true;
}

}  // namespace zq::rt
