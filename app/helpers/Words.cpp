// Plain ASCII words in any letter case.
#include <algorithm>

#include "app/Helpers.h"

namespace {

// Lowers ASCII A to Z only, so every other byte, including UTF-8 bytes, stays as it is.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameWordNC(std::string_view a, std::string_view b) {
  // The lengths must match, so "Bot " is not "Bot".
  return std::ranges::equal(a, b, [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string LowerWord(std::string_view word) {
  std::string lower(word);
  std::ranges::transform(lower, lower.begin(), Lower);
  return lower;
}

// Only "Bot" in any letter case becomes "Bottom".
std::string_view AlignmentWord(std::string_view word) { return SameWordNC(word, "Bot") ? "Bottom" : word; }
