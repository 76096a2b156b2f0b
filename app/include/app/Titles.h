// The program's version and the maker's notice, which follow a window's name in the titles of
// the explorer and the settings window and stand in the tray icon's tip. The main window's
// definition holds its title whole, "Orvid - V2.191 - Orvid, the media disk maker", and the
// media list copies it.
#pragma once
#include <string>
#include <string_view>

namespace orvid {

inline constexpr std::string_view kVersion = "V2.191";
inline constexpr std::string_view kMakersNotice = "Orvid, the media disk maker";

// "Settings - V2.191 - Orvid, the media disk maker".
inline std::string TitleOf(std::string_view window) {
  return std::string(window) + " - " + std::string(kVersion) + " - " + std::string(kMakersNotice);
}

// The name and version on the first line, the notice two lines lower.
inline std::string TrayTip() { return "Orvid - " + std::string(kVersion) + "\r\n\r\n" + std::string(kMakersNotice); }

}  // namespace orvid
