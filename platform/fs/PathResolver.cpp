#include "PathResolver.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "DriveMap.h"
#include "zqplatform/charset.h"
#include "zqplatform/codepage.h"
#include "zqplatform/files.h"

namespace zq::fs {
namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

// A name in upper case by the code page's tables, as names are compared.
std::string Upper(std::string_view name) {
  std::string up(name);
  zq::text::MakeUpper(up.data(), up.size());
  return up;
}

bool InvalidName(std::string_view name) {
  for (unsigned char c : name)
    if (c < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*') return true;
  return false;
}

std::vector<std::string_view> Split(std::string_view rest) {
  std::vector<std::string_view> parts;
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && IsSep(rest[i])) ++i;
    std::size_t start = i;
    while (i < rest.size() && !IsSep(rest[i])) ++i;
    if (i > start) parts.push_back(rest.substr(start, i - start));
  }
  return parts;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

std::string Join(const std::string& base, const std::string& name) {
  if (base == ".") return name;
  return base.back() == '/' ? base + name : base + "/" + name;
}

// The entry of the POSIX folder whose name equals the ANSI name case-blind, if there is one.
std::optional<std::string> FindNoCase(const std::string& folder, std::string_view ansiName) {
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return descriptor < 0 ? std::nullopt : FindNoCaseIn(descriptor, ansiName);
}

// Splits the root off: the base folder and the rest; false with *error for an unknown root.
bool SplitRoot(std::string_view path, std::string* base, std::string_view* rest, DWORD* error) {
  if (path.size() >= 2 && IsSep(path[0]) && IsSep(path[1])) {
    std::vector<std::string_view> parts = Split(path.substr(2));
    if (parts.size() < 2) {
      *error = ERROR_BAD_NETPATH;
      return false;
    }
    std::string key = std::string(parts[0]) + "\\" + std::string(parts[1]);
    std::optional<std::string> folder = ShareFolder(key);
    if (!folder) {
      *error = ERROR_BAD_NETPATH;
      return false;
    }
    *base = *folder;
    std::size_t at = static_cast<std::size_t>(parts[1].data() + parts[1].size() - path.data());
    *rest = path.substr(at);
    return true;
  }
  if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
    std::optional<std::string> folder = DriveFolder(path[0]);
    if (!folder) {
      *error = ERROR_PATH_NOT_FOUND;
      return false;
    }
    *base = *folder;
    *rest = path.substr(2);
    return true;
  }
  *base = !path.empty() && IsSep(path[0]) ? "/" : ".";
  *rest = path;
  return true;
}

// A path as the layer reads it: its root's folder and the ANSI names after it.
struct ParsedPath {
  std::string base;
  std::vector<std::string> names;
};

// The path parsed, "." and ".." applied; none with *error set (error may be null).
std::optional<ParsedPath> Parse(std::string_view path, DWORD* error) {
  DWORD ignored = 0;
  DWORD& failure = error ? *error : ignored;
  if (path.empty()) {
    failure = ERROR_PATH_NOT_FOUND;
    return std::nullopt;
  }
  ParsedPath parsed;
  std::string_view rest;
  if (!SplitRoot(path, &parsed.base, &rest, &failure)) return std::nullopt;
  std::vector<std::string>& names = parsed.names;
  for (std::string_view part : Split(rest)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!names.empty() && names.back() != "..") names.pop_back();
      else if (parsed.base == ".") names.emplace_back(part);  // above the current folder
      continue;
    }
    if (InvalidName(part)) {
      failure = ERROR_INVALID_NAME;
      return std::nullopt;
    }
    names.emplace_back(part);
  }
  return parsed;
}

std::string Joined(std::string base, const std::vector<std::string>& names) {
  for (const std::string& n : names) base = Join(base, zq::text::AnsiToUtf8(n));
  return base;
}

// The names below base, as ResolvePath finds them.
std::string Walk(const std::string& base, const std::vector<std::string>& names, DWORD* error) {
  DWORD ignored = 0;
  std::string exact = Joined(base, names);
  if (names.empty() || Exists(exact)) return exact;

  // Walk name by name, matching whole names case-blind where the exact name is missing. A
  // missing name is kept as written, unless it ends in a blank or a dot: the Windows view
  // cannot make such a name, and it never stands for a neighbour without them.
  std::string at = base;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string next = Join(at, zq::text::AnsiToUtf8(names[i]));
    if (!Exists(next)) {
      if (std::optional<std::string> found = FindNoCase(at, names[i])) {
        next = Join(at, *found);
      } else {
        for (std::size_t j = i; j < names.size(); ++j) {
          if (names[j] != ".." && EndsInBlankOrDot(names[j])) {
            *(error ? error : &ignored) = ERROR_INVALID_NAME;
            return {};
          }
          if (j > i) next = Join(next, zq::text::AnsiToUtf8(names[j]));
        }
        return next;
      }
    }
    at = next;
  }
  return at;
}

}  // namespace

std::optional<std::string> FindNoCaseIn(int listing, std::string_view ansiName) {
  DIR* dir = fdopendir(listing);
  if (!dir) {
    close(listing);
    return std::nullopt;
  }
  std::optional<std::string> found;
  const std::string wanted = Upper(ansiName);
  while (dirent* e = readdir(dir)) {
    std::string utf8 = e->d_name;
    if (Upper(zq::text::Utf8ToAnsi(utf8)) == wanted && (!found || utf8 < *found))
      found = utf8;  // the first by byte order, whatever order the folder lists
  }
  closedir(dir);
  return found;
}

std::optional<std::vector<std::string>> NamesBelow(std::string_view relative, DWORD* error) {
  std::vector<std::string> names;
  for (std::string_view part : Split(relative)) {
    if (part == ".") continue;
    if (part == ".." || InvalidName(part)) {
      *error = part == ".." ? ERROR_ACCESS_DENIED : ERROR_INVALID_NAME;
      return std::nullopt;
    }
    names.emplace_back(part);
  }
  return names;
}

bool EndsInBlankOrDot(std::string_view name) { return !name.empty() && (name.back() == ' ' || name.back() == '.'); }

bool HoldsExactly(std::string_view name) {
  if (name.empty() || name.size() >= sizeof(WIN32_FIND_DATAA::cFileName)) return false;
  if (EndsInBlankOrDot(name)) return false;
  for (unsigned char c : name)
    if (c == '\\' || c == '/') return false;
  return !InvalidName(name);
}

bool EndsInSeparator(std::string_view path) { return !path.empty() && IsSep(path.back()); }

std::string MarkedAsFolder(std::string posixPath, std::string_view ansiPath) {
  if (EndsInSeparator(ansiPath) && !posixPath.empty() && posixPath.back() != '/') posixPath += '/';
  return posixPath;
}

bool NamesRoot(std::string_view path) {
  std::string base;
  std::string_view rest;
  DWORD error = 0;
  if (!SplitRoot(path, &base, &rest, &error)) return false;
  if (base == ".") return false;
  return Split(rest).empty();
}

std::string ExactPath(std::string_view path, DWORD* error) {
  const std::optional<ParsedPath> parsed = Parse(path, error);
  return parsed ? Joined(parsed->base, parsed->names) : std::string();
}

std::string ResolvePath(std::string_view path, DWORD* error) {
  const std::optional<ParsedPath> parsed = Parse(path, error);
  return parsed ? Walk(parsed->base, parsed->names, error) : std::string();
}

std::string ResolveExactly(std::string_view path, DWORD* error) {
  std::optional<ParsedPath> parsed = Parse(path, error);
  if (!parsed) return {};
  std::vector<std::string>& names = parsed->names;
  if (names.empty()) return parsed->base;
  const std::string last = names.back();
  names.pop_back();
  const std::string above = Walk(parsed->base, names, error);
  if (above.empty()) return {};
  std::string exact = Join(above, zq::text::AnsiToUtf8(last));
  if (last != ".." && EndsInBlankOrDot(last) && !Exists(exact)) {
    if (error) *error = ERROR_INVALID_NAME;
    return {};
  }
  return exact;
}

std::string ResolveOrFail(const char* path) {
  if (!path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return {};
  }
  DWORD error = ERROR_SUCCESS;
  std::string posix = ResolvePath(path, &error);
  if (posix.empty()) SetLastError(error);
  return posix;
}

std::string ExactlyOrFail(const char* path) {
  DWORD error = ERROR_PATH_NOT_FOUND;
  std::string posix = path ? ResolveExactly(path, &error) : std::string();
  if (posix.empty()) SetLastError(error);
  return posix;
}

namespace {

// A POSIX path under the drive whose folder holds it most closely: the drive's letter and
// the path below that folder.
struct OnDrive {
  char letter = 'C';
  std::string rest;
};

OnDrive DriveOf(std::string_view posixPath) {
  std::string path(posixPath);
  if (path.empty() || path[0] != '/') {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) path = Join(cwd, path);
  }
  char letter = 'C';
  std::string root = "/";
  for (const Drive& d : Drives()) {
    const std::string& f = d.folder;
    bool under = f == "/" || (path.compare(0, f.size(), f) == 0 && (path.size() == f.size() || path[f.size()] == '/'));
    if (under && f.size() > root.size()) {
      letter = d.letter;
      root = f;
    }
  }
  return {letter, root == "/" ? path : path.substr(root.size())};
}

}  // namespace

std::string ToWindowsPath(std::string_view posixPath) {
  const OnDrive on = DriveOf(posixPath);
  std::string out(1, on.letter);
  out += ":\\";
  for (std::string_view part : Split(on.rest)) {
    if (out.back() != '\\') out += '\\';
    out += zq::text::Utf8ToAnsi(part);
  }
  return out;
}

std::optional<std::string> ExactWindowsPath(std::string_view posixPath, std::string* notHeld) {
  const std::string rest = DriveOf(posixPath).rest;
  // Only "/" separates names here: a "\" is part of a name, which the Windows view cannot hold.
  for (std::size_t start = 0; start < rest.size();) {
    const std::size_t end = std::min(rest.find('/', start), rest.size());
    const std::string_view name = std::string_view(rest).substr(start, end - start);
    const std::string ansi = zq::text::Utf8ToAnsi(name);
    if (!name.empty() && (!HoldsExactly(ansi) || zq::text::AnsiToUtf8(ansi) != name)) {
      if (notHeld) *notHeld = ansi;
      return std::nullopt;
    }
    start = end + 1;
  }
  return ToWindowsPath(posixPath);
}

bool MatchesPattern(std::string_view anyName, std::string_view anyPattern) {
  if (anyPattern == "*.*" || anyPattern == "*") return true;
  std::string name = Upper(anyName), pattern = Upper(anyPattern);
  // Iterative wildcard match, one character unit at a time.
  std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
  auto unitAt = [](const std::string& s, std::size_t at) { return std::string_view(s).substr(at, zq::text::CharLen(s, at)); };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || unitAt(name, n) == unitAt(pattern, p))) {
      n += zq::text::CharLen(name, n);
      p += zq::text::CharLen(pattern, p);
    } else if (starP != std::string::npos) {
      p = starP + 1;
      starN += zq::text::CharLen(name, starN);
      n = starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace zq::fs
