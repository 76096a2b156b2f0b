// Checks before the explorer touches a file or folder: a new folder's name, a typed folder,
// whether source and target are one file, and the folder a panel can open.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "ExplorerParts.h"
#include "app/Helpers.h"
#include "app/State.h"
#include "hostlib/Dialogs.h"
#include "hostlib/Procedures.h"
#include "zqplatform/files.h"

namespace {

// Device names Windows keeps in every folder, with or without an extension.
bool IsDeviceName(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::string FOLDERNAMEFAULT(std::string_view name) {
  if (name == "." || name == ".." || name.find_first_of("\\/:") != std::string_view::npos)
    return "A Folder Name cannot hold \\ / or : and cannot be . or ..";
  if (!zq::fs::HoldsExactly(name) || IsDeviceName(name)) return "Windows cannot hold this Folder Name.";
  return {};
}

bool SAMEFILE(std::string_view first, std::string_view second) {
  DWORD error = 0;
  const std::string a = zq::fs::ResolvePath(first, &error);
  const std::string b = zq::fs::ResolvePath(second, &error);
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  const std::filesystem::path ca = std::filesystem::weakly_canonical(a, ec);
  const std::filesystem::path cb = std::filesystem::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

PANELMOVE TYPEDFOLDERREFUSAL(std::string_view folder) {
  const std::string path = WithSeparator(folder);
  if (path.size() > kLongestPanelPath) return {};  // FILLPANEL's to refuse: the panel cannot hold it
  if (const std::string name = NameNotHeld(path); !name.empty())
    return {PANELMOVE::kRefused, "Folder Name cannot be addressed as it stands.", "FillPanel", path + " - " + name,
            ERROR_INVALID_NAME};
  if (const uint32_t error = FolderError(path); error != 0)
    return {PANELMOVE::kRefused, "Folder not found.", "FillPanel", FailureDetails(path, error),
            static_cast<int32_t>(error)};
  return {};
}

std::string NEARESTFOLDER(std::string_view folder) {
  std::string nearest = CHECKPATH(folder);
  uint8_t shortened = 1;
  while (!IsFolder(nearest) && shortened) nearest = CHECKPATH(GETUPDIR(nearest, &shortened));
  return IsFolder(nearest) ? nearest : CHECKPATH(folder);
}
