#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Helpers.h"
#include "zqplatform/handles.h"
#include "zqtest/TempDrive.h"

namespace {

namespace fs = std::filesystem;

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

// A field's bound text has lost the blanks typed after its last name; the control's text keeps
// them, and counts only while it is that bound text.
TEST(TypedPath, TheTypedTextIsTheControlsTextWhereItIsTheBoundTextWithBlanksAfterIt) {
  const struct {
    const char* bound;
    const char* raw;
    const char* typed;
  } cases[] = {
      {"D:\\Film", "D:\\Film ", "D:\\Film "},
      {"D:\\Film", "D:\\Film  ", "D:\\Film  "},
      {"D:\\Film", "D:\\Film", "D:\\Film"},
      {"D:\\Film", "D:\\Other ", "D:\\Film"},  // the control not yet taken: the bound text
      {"D:\\Film", " D:\\Film", "D:\\Film"},   // blanks before it are no part of it
      {"", "   ", "   "},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedText(c.bound, c.raw), c.typed) << '"' << c.raw << '"';
}

TEST(TypedPath, AFolderOrALinkToOneIsAFolderAndAnythingElseSaysWhyNot) {
  zqtest::TempDrive t('T');
  t.Put("Films/Alien/movie.mkv", "x");
  fs::create_directory_symlink(t.Posix("Films"), t.Posix("Linked"));
  fs::create_symlink(t.Posix("Films/Alien/movie.mkv"), t.Posix("LinkedFile"));
  fs::create_symlink(t.Posix("Gone"), t.Posix("Dangling"));
  const struct {
    const char* path;
    uint32_t error;
  } cases[] = {
      {"T:\\", 0},
      {"T:\\Films", 0},
      {"T:\\Films\\Alien\\", 0},
      {"T:\\Linked", 0},
      {"T:\\Films\\Alien\\movie.mkv", ERROR_DIRECTORY},
      {"T:\\LinkedFile", ERROR_DIRECTORY},
      {"T:\\Dangling", ERROR_DIRECTORY},
      {"T:\\Missing", ERROR_FILE_NOT_FOUND},
      {"T:\\Missing\\Deeper", ERROR_PATH_NOT_FOUND},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderError(c.path), c.error) << c.path;
    EXPECT_EQ(IsFolder(c.path), c.error == 0) << c.path;
  }
}

}  // namespace
