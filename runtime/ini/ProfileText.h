// The text of an INI file as lines, with look-up and in-place change of one key; every
// line it does not change is kept byte for byte.
//
// A line ends at LF, at CR LF or at a lone CR, and keeps its own end, so the text renders as it
// was read and reads again as the same lines after any change. A section header is a line
// that starts, after blanks and tabs (and a byte-order mark on the first line), with "[" and
// holds a "]" after it: its name lies between them, whatever follows the "]". A line starting
// with "[" without a "]" is neither a header nor a key. Any other line holding "=" is a key.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq::rt::ini {

class ProfileText {
 public:
  explicit ProfileText(std::string_view content);

  // The value of the first key of that name in the first section of that name.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // Sets the key, adding it after the last line of its section that is not blank, or a new
  // section at the end. Lines added end as the file's first line does (CR LF for a lone CR).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  std::string Content() const;

 private:
  struct Line {
    std::string text;
    std::string end;  // "\r\n", "\n", "\r", or nothing on a last line without one
  };
  // The index of the section's header line, or lines_.size().
  size_t FindSection(std::string_view section) const;
  // Adds a line before index at, the line before it ended first.
  void Insert(size_t at, std::string text);
  std::vector<Line> lines_;
  std::string eol_ = "\r\n";
};

// False for names and values that would break the file's line structure.
bool IsValidEntry(std::string_view section, std::string_view key, std::string_view value);

}  // namespace zq::rt::ini
