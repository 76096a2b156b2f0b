// Path resolution helpers shared by the file calls (ResolvePath itself is in files.h).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zqplatform/handles.h"

namespace zq::fs {

// The POSIX path of an ANSI path taken exactly as written (no look at the file system).
std::string ExactPath(std::string_view ansiPath, DWORD* error);

// The POSIX path of an ANSI path whose last name is taken as written, the folders above it
// found as ResolvePath finds them. A missing last name that ends in a blank or dot is refused
// (ERROR_INVALID_NAME), as ResolvePath refuses it. On failure: empty, with *error set.
std::string ResolveExactly(std::string_view ansiPath, DWORD* error);

// ResolvePath of a path that may be null: empty with the last error set on failure.
std::string ResolveOrFail(const char* ansiPath);
// ResolveExactly of a path that may be null: empty with the last error set on failure.
std::string ExactlyOrFail(const char* ansiPath);

// The name in the folder open for reading (listing, which the call closes) that equals the
// ANSI name case-blind: the first by byte order where several do; none where none does.
std::optional<std::string> FindNoCaseIn(int listing, std::string_view ansiName);
// The ANSI names of a path relative to a folder, "." left out; none, with *error set, for a
// name that leads up ("..": ERROR_ACCESS_DENIED) or one the Windows view cannot hold
// (ERROR_INVALID_NAME).
std::optional<std::vector<std::string>> NamesBelow(std::string_view relative, DWORD* error);
// True when a name ends in a blank or a dot, which no name the Windows view makes does.
bool EndsInBlankOrDot(std::string_view name);

// True when an ANSI path names a root: "C:\", "C:", "\", "/", "\\server\share\".
bool NamesRoot(std::string_view ansiPath);
// True when the path ends in "\" or "/".
bool EndsInSeparator(std::string_view ansiPath);
// The POSIX path, with a "/" at its end when the ANSI path ends in a separator: the system
// then takes it for a folder only.
std::string MarkedAsFolder(std::string posixPath, std::string_view ansiPath);
// Case-blind match of an ANSI name against a pattern with * and ? ("*.*" matches every name).
bool MatchesPattern(std::string_view name, std::string_view pattern);

}  // namespace zq::fs
