#include <gtest/gtest.h>

#include <string>

#include "app/Helpers.h"
#include "zqtest/TempDrive.h"

namespace {

// "Film" and "Film " side by side, and "Solo" alone: a typed final blank names the folder that
// has it, and is dropped where no folder has it.
TEST(TypedPath, AFinalBlankBelongsToTheTypedFolderOnlyWhereAFolderHasIt) {
  zqtest::TempDrive t('T');
  for (const char* folder : {"Film/", "Film /", "Solo/"}) t.Put(std::string(folder) + "x.txt", "x");
  const struct {
    const char* typed;
    const char* folder;
    const char* notHeld;
  } cases[] = {
      {"T:\\Film", "T:\\Film", ""},
      {"T:\\Film ", "T:\\Film ", "\"Film \" ends in a blank"},
      {"T:\\film ", "T:\\film ", "\"film \" ends in a blank"},  // found case-blind, as every name
      {"T:\\Film  ", "T:\\Film", ""},                           // no folder has two blanks
      {"T:\\Solo ", "T:\\Solo", ""},
      {"T:\\Nowhere ", "T:\\Nowhere", ""},
      {"T:\\Film \\", "T:\\Film \\", "\"Film \" ends in a blank"},
      {"T:\\Film.", "T:\\Film.", "\"Film.\" ends in a dot"},
      {"T:\\Film \\x.txt", "T:\\Film \\x.txt", "\"Film \" ends in a blank"},
      {"   ", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedFolder(c.typed), c.folder) << '"' << c.typed << '"';
    EXPECT_EQ(NameNotHeld(TypedFolder(c.typed)), c.notHeld) << '"' << c.typed << '"';
  }
}

}  // namespace
