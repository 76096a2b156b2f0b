// A path as the user typed it: where its final blanks belong, and which of its names the file
// layer cannot address as they stand.
#include <algorithm>

#include "app/Helpers.h"
#include "app/Text.h"
#include "hostlib/Dialogs.h"
#include "zqplatform/files.h"
#include "zqruntime/dialogs.h"

namespace {

// Gives why a name is not held, checked in this order: a final blank, a final dot, a control
// character or one of \/:*?"<>|. The callers here pass only non-empty names, because back() needs
// at least one character.
std::string_view Why(std::string_view name) {
  if (name.back() == ' ') return "ends in a blank";
  if (name.back() == '.') return "ends in a dot";
  for (const unsigned char c : name) {
    if (c < 0x20 || std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos)
      return "holds a character Windows forbids in a name";
  }
  // Any name that passes the checks above is reported as too long.
  return "is longer than a name may be";
}

}  // namespace

// Adds a final backslash unless there is one already: "D:\Films" becomes "D:\Films\", and "D:\"
// stays as it is.
std::string WithSeparator(std::string_view path) { return std::string(path) + (path.ends_with('\\') ? "" : "\\"); }

// Keeps the control's raw text only when it is the bound text followed by blanks. With bound
// "D:\Film", raw "D:\Film  " gives the raw text, while "D:\Other " or " D:\Film" gives the bound
// text.
std::string TypedText(std::string_view bound, std::string_view raw) {
  return std::string(WithoutTrailingBlanks(raw) == bound ? raw : bound);
}

std::string TypedFolder(std::string_view typed) {
  // For example, "T:\Film " keeps its blank only where a folder "Film " stands, and "T:\Solo "
  // becomes "T:\Solo". Text of blanks alone trims to "".
  const std::string text(typed);
  const std::string trimmed = WithoutTrailingBlanks(text);
  // The file layer finds a name with a final blank only where it stands on disk exactly.
  return trimmed.size() < text.size() && !trimmed.empty() && FolderError(text) == 0 ? text : trimmed;
}

// Gives 0 for a folder or a link to one; otherwise it gives the file layer's code, such as
// ERROR_DIRECTORY for a file.
uint32_t FolderError(std::string_view path) { return zq::fs::FolderError(WithSeparator(path).c_str()); }

// Walks each name after the root and returns the first one's reason, or empty when every name is
// held. For example, "T:\Film \x.txt" gives "\"Film \" ends in a blank".
std::string NameNotHeld(std::string_view path) {
  const std::string whole = WithSeparator(path);
  const std::string top = GETROOT(whole);
  // The root is skipped only where the path begins with it; otherwise the walk starts at the first
  // character.
  size_t start = whole.starts_with(top) ? top.size() : 0;
  while (start < whole.size()) {
    // The appended separator ends the last name at a backslash, and min turns npos into the end of
    // the path.
    const size_t end = std::min(whole.find('\\', start), whole.size());
    const std::string_view name = std::string_view(whole).substr(start, end - start);
    if (!name.empty() && name != "." && name != ".." && !zq::fs::HoldsExactly(name)) return WhyNotHeld(name);
    start = end + 1;
  }
  return {};
}

std::string WhyNotHeld(std::string_view name) { return "\"" + std::string(name) + "\" " + std::string(Why(name)); }

namespace {

// An empty reason shows nothing and refuses nothing. Any other reason is shown with
// ERROR_INVALID_NAME and OK only.
bool Refused(const std::string& name, std::string_view message, std::string_view procedure, HWND owner) {
  if (name.empty()) return false;
  ERRORMSG(message, procedure, name, static_cast<int16_t>(ERROR_INVALID_NAME), kOkOnly, 0, owner);
  return true;
}

}  // namespace

bool NameRefused(std::string_view path, std::string_view message, std::string_view procedure, HWND owner) {
  return Refused(NameNotHeld(path), message, procedure, owner);
}

bool ChoiceRefused(const zq::rt::ChosenPath& chosen, std::string_view message, std::string_view procedure,
                   HWND owner) {
  // A name the dialog already reported is used as it is; without one, the chosen path is walked.
  return Refused(chosen.notHeld.empty() ? NameNotHeld(chosen.path) : WhyNotHeld(chosen.notHeld), message, procedure,
                 owner);
}
