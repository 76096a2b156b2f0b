/*
 * Splits an INI text into lines that each keep their own line end, finds section headers and keys
 * without regard to case, and changes or adds one key while every other line stays as read. The
 * constructor fills lines_ and picks eol_; FindSection serves both Find and Set, and each of them
 * ends a section's scan at the next header line. Insert gives an unended line before the insertion
 * point an end, so the new line is never joined to it, and Content joins text and end of each
 * line. WriteProfileStrings checks IsValidEntry before each Set, because Set writes names and
 * value unchanged.
 */
#include "ini/ProfileText.h"

#include <utility>

#include "zqplatform/charset.h"

namespace zq::rt::ini {
namespace {

// The UTF-8 byte-order mark, skipped only at the start of the first line when looking for a
// header.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view t) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!t.empty() && blank(t.front())) t.remove_prefix(1);
  while (!t.empty() && blank(t.back())) t.remove_suffix(1);
  return t;
}

bool Same(std::string_view a, std::string_view b) { return zq::text::CompareNoCase(a, b) == 0; }

// The section name of a "[name]" line.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = Trim(line);
  // Bytes after the "]" are ignored: "  [ Main ] ; x" gives "Main", and "[]" gives an empty name.
  if (line.empty() || line.front() != '[') return std::nullopt;
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

// The key of a "key=value" line, and its value; a line starting with "[" holds none.
bool KeyOf(std::string_view line, std::string_view& key, std::string_view& value) {
  const size_t eq = line.find('=');
  // Trimming first keeps leading blanks from hiding a "[", so a line such as " [a=1" is not read
  // as a key.
  if (eq == std::string_view::npos || Trim(line).starts_with('[')) return false;
  key = Trim(line.substr(0, eq));
  value = Trim(line.substr(eq + 1));
  return true;
}

std::string_view Unquoted(std::string_view v) {
  // Quotes come off only when both ends hold the same quote character, so a lone quote stays;
  // blanks inside are kept, so "\"  padded  \"" gives "  padded  ".
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// The end of the line that starts content: the length of its text and of its end.
std::pair<size_t, size_t> LineEnd(std::string_view content) {
  // For "x\r\ny" this gives {1, 2}, for "x\ry" {1, 1}, and for "x" {1, 0}; a CR that is the last
  // byte gives an end of 1.
  const size_t at = content.find_first_of("\r\n");
  if (at == std::string_view::npos) return {content.size(), 0};
  return {at, content.substr(at, 2) == "\r\n" ? 2 : 1};
}

}  // namespace

ProfileText::ProfileText(std::string_view content) {
  // Each pass removes at least one byte: a line with no text starts with a CR or LF, whose end is
  // then one or two bytes.
  while (!content.empty()) {
    const auto [text, end] = LineEnd(content);
    lines_.push_back({std::string(content.substr(0, text)), std::string(content.substr(text, end))});
    content.remove_prefix(text + end);
  }
  // New lines end in LF where the file's first line does, else in CR LF: never in a lone CR,
  // which an LF after it would join to a line end of two bytes.
  if (!lines_.empty() && lines_.front().end == "\n") eol_ = "\n";
}

size_t ProfileText::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view line = lines_[i].text;
    if (i == 0 && line.starts_with(kBom)) line.remove_prefix(kBom.size());
    const auto name = SectionOf(line);
    if (name && Same(*name, section)) return i;
  }
  // Find then starts its scan past the end, so a missing section finds no key, and keys before the
  // first header are never found.
  return lines_.size();
}

std::optional<std::string> ProfileText::Find(std::string_view section, std::string_view key) const {
  key = Trim(key);
  for (size_t i = FindSection(Trim(section)) + 1; i < lines_.size(); ++i) {
    if (SectionOf(lines_[i].text)) break;
    std::string_view k, v;
    if (KeyOf(lines_[i].text, k, v) && Same(k, key)) return std::string(Unquoted(v));
  }
  return std::nullopt;
}

void ProfileText::Insert(size_t at, std::string text) {
  // Without this, "[a]\nx=1" with y added would become one line "x=1y=g"; the test expects
  // "[a]\nx=1\ny=g\n".
  if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = eol_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{std::move(text), eol_});
}

void ProfileText::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  const size_t header = FindSection(section);
  if (header == lines_.size()) {
    Insert(lines_.size(), "[" + std::string(section) + "]");
    Insert(lines_.size(), std::string(key) + "=" + std::string(value));
    return;
  }
  size_t insertAt = header + 1;
  for (size_t i = header + 1; i < lines_.size(); ++i) {
    if (SectionOf(lines_[i].text)) break;
    std::string_view k, v;
    if (KeyOf(lines_[i].text, k, v) && Same(k, key)) {
      // The key is rewritten trimmed, in its own spelling, while its line end is kept.
      lines_[i].text = std::string(k) + "=" + std::string(value);
      return;
    }
    // Blank lines do not move the insertion point, so "k=1\n\n[B]" gets "k=1\nn=2\n\n[B]" and the
    // blank line stays before the next header.
    if (!Trim(lines_[i].text).empty()) insertAt = i + 1;
  }
  Insert(insertAt, std::string(key) + "=" + std::string(value));
}

std::string ProfileText::Content() const {
  std::string out;
  for (const Line& line : lines_) out += line.text + line.end;
  return out;
}

bool IsValidEntry(std::string_view section, std::string_view key, std::string_view value) {
  const auto breaksLine = [](std::string_view t) {
    return t.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
  };
  if (breaksLine(section) || breaksLine(key) || breaksLine(value)) return false;
  // Trim(key) is known not to be empty before front() is taken below; a key starting with "[" or a
  // section holding "]" would read back as a header or with a cut name.
  if (Trim(key).empty() || key.find('=') != std::string_view::npos) return false;
  if (Trim(key).front() == '[') return false;
  return section.find(']') == std::string_view::npos;
}

}  // namespace zq::rt::ini
