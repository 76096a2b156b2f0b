/*
 * Tests that Windows-style calls on a mapped drive reach exactly the POSIX entry whose name the
 * caller wrote, or refuse it, even where a folder holds neighbours that differ only by a final
 * blank or dot. MakeTree fills a drive with such neighbours, and each file holds its own name, so
 * a call that reached the wrong entry shows in its bytes, its size or the name it lists. Most
 * tests take a snapshot of the tree with zqtest::Contents or EntriesOf before acting and compare
 * it afterwards, so a read that changed something, or a refusal that still made or removed an
 * entry, fails. Later tests cover listing, names beside others of another case, replacing writes,
 * and turning a POSIX path back into the view.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

#include "zqplatform/codepage.h"
#include "zqplatform/files.h"
#include "zqtest/TempDrive.h"
#include "zqtest/TreeContents.h"

namespace {

namespace fs = std::filesystem;
using zqtest::TempDrive;

// Neighbours that differ only by a final blank or dot, or a blank before the dot. Every file
// holds its own name, so whichever file a call reaches shows in its bytes and size.
const char* const kFiles[] = {"Twin", "Twin ", "Film.mkv", "Film.mkv ", "trail.png", "trail.png ",
                              "trail .png", "dot", "dot.", "Lone"};
const char* const kFolders[] = {"disk", "disk ", "Solo "};

void MakeTree(const TempDrive& t) {
  for (const char* name : kFiles) t.Put(name, name);
  // Each folder gets one file, "in <name>.txt", that holds the folder's name, so a *.txt listing
  // inside a folder shows which of the neighbours a call reached.
  for (const char* name : kFolders) t.Put(std::string(name) + "/in " + name + ".txt", name);
}

// Gives an empty set when FindFirstFileA fails, so a refused pattern compares as a listing with no
// names, not as an error.
std::set<std::string> Names(const std::string& pattern) {
  std::set<std::string> names;
  WIN32_FIND_DATAA d;
  HANDLE f = FindFirstFileA(pattern.c_str(), &d);
  if (f == INVALID_HANDLE_VALUE) return names;
  // The first entry is already in d from FindFirstFileA, so the do-while inserts it before
  // FindNextFileA moves on.
  do names.insert(d.cFileName);
  while (FindNextFileA(f, &d));
  FindClose(f);
  return names;
}

// When onDisk is null, every route must fail and GetLastError must report error; for addressed
// cases error is 0 and is never checked.
struct Case {
  const char* written;  // as a caller writes the name
  const char* onDisk;   // the entry it must address; null when it must be refused
  DWORD error;          // the refusal
};

// Upper-case spellings reach the same entry as the exact one, so case is ignored while final
// blanks and dots count. A name ending in a blank or dot whose exact entry is missing is refused
// with ERROR_INVALID_NAME and never falls back to its trimmed neighbour ("Lone " beside "Lone").
// "Solo", a plain name with no entry, is just not found, although "Solo " stands beside it.
const Case kCases[] = {
    {"Twin", "Twin", 0},
    {"Twin ", "Twin ", 0},
    {"TWIN ", "Twin ", 0},
    {"Film.mkv", "Film.mkv", 0},
    {"Film.mkv ", "Film.mkv ", 0},
    {"FILM.MKV ", "Film.mkv ", 0},
    {"trail.png", "trail.png", 0},
    {"trail.png ", "trail.png ", 0},
    {"trail .png", "trail .png", 0},
    {"dot", "dot", 0},
    {"dot.", "dot.", 0},
    {"disk", "disk", 0},
    {"disk ", "disk ", 0},
    {"Solo ", "Solo ", 0},
    // Missing names never reach a neighbour.
    {"Solo", nullptr, ERROR_FILE_NOT_FOUND},
    {"Lone ", nullptr, ERROR_INVALID_NAME},
    {"Lone.", nullptr, ERROR_INVALID_NAME},
    {"Lone. ", nullptr, ERROR_INVALID_NAME},
    {"trail.png.", nullptr, ERROR_INVALID_NAME},
    {"Twin  ", nullptr, ERROR_INVALID_NAME},
    {"disk \\..\\Lone ", nullptr, ERROR_INVALID_NAME},
    {"Lone \\x.txt", nullptr, ERROR_INVALID_NAME},
};

// Decides by the POSIX entry, so the expectations do not depend on the calls being tested.
bool IsFolder(const TempDrive& t, const char* name) { return fs::is_directory(t.Posix(name)); }

TEST(ExactNames, WhatTheWindowsViewHoldsExactly) {
  struct Case {
    std::string name;
    bool holds;
  };
  // The name is held only when it has no final blank or dot, none of the reserved characters, is
  // not empty, "." or "..", and is at most 259 characters long. A leading dot and a blank before
  // the dot are allowed, and so are the non-ASCII bytes of the last case.
  const Case cases[] = {
      {"disk", true},          {"disk ", false},          {"Film.mkv ", false}, {"trail .png", true},
      {"name.", false},        {".hidden", true},         {".", false},         {"..", false},
      {"", false},             {"a:b", false},            {"a?b", false},       {"a*b", false},
      {"a<b>", false},         {"a|b", false},            {"a\"b", false},      {"a\\b", false},
      {"a/b", false},          {std::string("a\tb"), false}, {std::string(259, 'x'), true},
      {std::string(260, 'x'), false}, {"caf\xC3\xA9", true},
  };
  // The quotes make a final blank visible in a failure message.
  for (const Case& c : cases) EXPECT_EQ(zq::fs::HoldsExactly(c.name), c.holds) << '"' << c.name << '"';
}

TEST(ExactNames, OpenAttributesStatusAndListingAddressTheExactNameOrRefuseIt) {
  TempDrive t('T');
  MakeTree(t);
  const auto before = zqtest::Contents(t.folder());
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.written + "\"");
    const std::string path = t.Win(c.written);
    // GetLastError is read only after every route has run. For a refused case it therefore holds
    // what the last of them, CreateFileA, left, and each route must fail.
    SetLastError(0);
    const DWORD attributes = GetFileAttributesA(path.c_str());
    zq::fs::FileStatus status{};
    const bool stated = zq::fs::Stat64(path.c_str(), &status);
    WIN32_FIND_DATAA found{};
    HANDLE find = FindFirstFileA(path.c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) FindClose(find);
    // FILE_FLAG_BACKUP_SEMANTICS lets the folder entries open as well. Their bytes are not
    // checked.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    std::string bytes;
    if (file != INVALID_HANDLE_VALUE) {
      // 64 bytes is more than any name in kFiles, so one read takes the whole file.
      char buffer[64];
      DWORD read = 0;
      if (ReadFile(file, buffer, sizeof buffer, &read)) bytes.assign(buffer, read);
      CloseHandle(file);
    }
    if (!c.onDisk) {
      EXPECT_EQ(attributes, INVALID_FILE_ATTRIBUTES);
      EXPECT_EQ(GetLastError(), c.error);
      EXPECT_FALSE(stated);
      EXPECT_EQ(find, INVALID_HANDLE_VALUE);
      EXPECT_EQ(file, INVALID_HANDLE_VALUE);
      continue;
    }
    const bool folder = IsFolder(t, c.onDisk);
    // A file must report FILE_ATTRIBUTE_ARCHIVE and nothing else.
    EXPECT_EQ(attributes, folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE);
    ASSERT_TRUE(stated);
    // The size must equal the length of the entry's name, because each file holds its name. A
    // folder reports 0.
    EXPECT_EQ(status.size, folder ? 0u : std::string(c.onDisk).size());
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(found.cFileName, c.onDisk);
    if (folder) {
      // Listing inside the folder, spelled as written, must show only that folder's own file and
      // none of its neighbour's.
      EXPECT_EQ(Names(path + "\\*.txt"), (std::set<std::string>{std::string("in ") + c.onDisk + ".txt"}));
    } else {
      EXPECT_EQ(bytes, c.onDisk);
    }
  }
  // Nothing the reads did may have changed the tree.
  EXPECT_EQ(zqtest::Contents(t.folder()), before);
}

TEST(ExactNames, DeleteRemovesTheExactNameOrRefusesAndLeavesEveryNeighbour) {
  // Each case builds a fresh drive, so every deletion is checked against an untouched tree.
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string("\"") + c.written + "\"");
    TempDrive t('T');
    MakeTree(t);
    const bool folder = c.onDisk && IsFolder(t, c.onDisk);
    // The folder is emptied first, so whether RemoveDirectoryA succeeds depends only on the name.
    // The snapshot is taken after this, so the removed file is already left out.
    if (folder) fs::remove(t.Posix(std::string(c.onDisk) + "/in " + c.onDisk + ".txt"));
    auto expected = zqtest::Contents(t.folder());
    std::set<std::string> entries = zqtest::EntriesOf(t.folder());
    SetLastError(0);
    const std::string path = t.Win(c.written);
    // Refused cases have onDisk null and therefore always go through DeleteFileA.
    const bool removed = folder ? RemoveDirectoryA(path.c_str()) : DeleteFileA(path.c_str());
    if (c.onDisk) {
      EXPECT_TRUE(removed);
      expected.erase(c.onDisk);
      entries.erase(c.onDisk);
    } else {
      EXPECT_FALSE(removed);
      EXPECT_EQ(GetLastError(), c.error);
    }
    // Both the names and the contents are compared, so removing or touching a neighbour fails
    // here.
    EXPECT_EQ(zqtest::EntriesOf(t.folder()), entries);
    EXPECT_EQ(zqtest::Contents(t.folder()), expected);
  }
}

TEST(ExactNames, NothingMakesANameTheWindowsViewCannotHold) {
  TempDrive t('T');
  t.Put("Lone", "Lone");
  const auto before = zqtest::Contents(t.folder());
  for (const char* name : {"Lone ", "Lone.", "new ", "new."}) {
    SCOPED_TRACE(name);
    const std::string path = t.Win(name);
    // CREATE_ALWAYS would make or truncate a file, so a refusal here shows that no name ending in
    // a blank or dot was made, whether a neighbour such as "Lone" exists or not.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, 0);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_FALSE(zq::fs::WriteReplacing(path.c_str(), "x"));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_FALSE(CreateDirectoryA(path.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_FALSE(MoveFileA(t.Win("Lone").c_str(), path.c_str()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_FALSE(CopyFileA(t.Win("Lone").c_str(), path.c_str(), false));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
  }
  EXPECT_EQ(zqtest::Contents(t.folder()), before);
  // Besides the unchanged contents, no entry may have appeared next to "Lone".
  EXPECT_EQ(zqtest::EntriesOf(t.folder()), (std::set<std::string>{"Lone"}));
}

TEST(ExactNames, ListingGivesNamesAsTheyStandAndNeverOneThatAddressesAnother) {
  TempDrive t('T');
  MakeTree(t);
  const std::string cjk = "\xE6\x97\xA5\xE6\x9C\xAC.txt";  // two CJK letters
  t.Put(cjk, "cjk");
  std::set<std::string> expected;  // a drive root lists no "." and ".."
  for (const char* name : kFiles) expected.insert(name);
  for (const char* name : kFolders) expected.insert(name);
  // The 1252 code page lacks the CJK letters: the name comes as one no call can address.
  const std::string cjkAnsi = zq::text::Utf8ToAnsi(cjk);
  expected.insert(cjkAnsi);
  EXPECT_EQ(Names(t.Win("*.*")), expected);
  // The listed name counts as held exactly only when converting it back gives the same UTF-8 name,
  // that is, when nothing was lost in the code page.
  EXPECT_EQ(zq::text::AnsiToUtf8(cjkAnsi) == cjk, zq::fs::HoldsExactly(cjkAnsi));
  // Only a lossy name must be refused when opened, so that it cannot reach another entry.
  if (zq::text::AnsiToUtf8(cjkAnsi) != cjk) {
    EXPECT_EQ(CreateFileA(t.Win(cjkAnsi).c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
  }
  // Both twins are listed as they stand, the final blank kept.
  EXPECT_EQ(Names(t.Win("Twin*")), (std::set<std::string>{"Twin", "Twin "}));
  // Unlike the drive root, a folder lists "." and "..".
  EXPECT_EQ(Names(t.Win("disk \\*.*")), (std::set<std::string>{".", "..", "in disk .txt"}));
}

TEST(ExactNames, TheProgramsOwnNamesStandBesideANameOfAnotherCaseAndNeverReachIt) {
  TempDrive t('T');
  t.Put("films/notes.txt", "notes");
  t.Put("Films/keep.txt", "keep");
  t.Put("Music/Old/keep.txt", "keep");
  t.Put("cover.JPG", "cover");
  fs::create_directory_symlink("films", t.Posix("Link"));
  const auto before = zqtest::Contents(t.folder());
  struct Case {
    const char* written;
    bool stands;       // an entry of exactly this name stands
    const char* made;  // the folder CreateFolderExactly makes; null when it fails with error
    DWORD error;
  };
  // StandsExactly compares case exactly: "FILMS" does not stand beside "films" and "Films", so
  // CreateFolderExactly makes a third folder. A final separator still names "films". The symlink
  // "Link" stands under its own name, so "link" becomes a real folder. "Gone\New" fails because
  // its parent is missing.
  const Case cases[] = {
      {"FILMS", false, "FILMS", 0},
      {"films\\", true, nullptr, ERROR_ALREADY_EXISTS},
      {"COVER.JPG", false, "COVER.JPG", 0},
      {"cover.JPG", true, nullptr, ERROR_ALREADY_EXISTS},
      {"link", false, "link", 0},
      {"Link", true, nullptr, ERROR_ALREADY_EXISTS},
      {"MUSIC\\OLD", false, "Music/OLD", 0},  // the folders above are found case-blind
      {"music\\Old", true, nullptr, ERROR_ALREADY_EXISTS},
      {"Gone\\New", false, nullptr, ERROR_PATH_NOT_FOUND},
      {"new ", false, nullptr, ERROR_INVALID_NAME},
      {"new.", false, nullptr, ERROR_INVALID_NAME},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string path = t.Win(c.written);
    EXPECT_EQ(zq::fs::StandsExactly(path.c_str()), c.stands);
    SetLastError(0);
    EXPECT_EQ(zq::fs::CreateFolderExactly(path.c_str()), c.made != nullptr);
    if (c.made) {
      // symlink_status is used so that a made "link" must be a real folder and not a path followed
      // through the symlink "Link".
      EXPECT_TRUE(fs::is_directory(fs::symlink_status(t.Posix(c.made))));
      EXPECT_TRUE(zq::fs::StandsExactly(path.c_str()));
    } else {
      EXPECT_EQ(GetLastError(), c.error);
    }
  }
  // Every old entry keeps its bytes; the only new entries are the folders made.
  EXPECT_EQ(zqtest::Contents(t.folder()), before);
  // The new entries are exactly FILMS, COVER.JPG and link, each made as a folder.
  EXPECT_EQ(zqtest::EntriesOf(t.folder()),
            (std::set<std::string>{"films", "Films", "FILMS", "Music", "cover.JPG", "COVER.JPG", "Link", "link"}));
  // OLD is made inside the existing Music, beside Old.
  EXPECT_EQ(zqtest::EntriesOf(t.Posix("Music")), (std::set<std::string>{"Old", "OLD"}));
}

// The program's own file written beside one of another case: the new file takes exactly its
// name and replaces only a file of that name; the other stays as it was.
TEST(ExactNames, AReplacingWriteOfTheProgramsOwnNameLeavesANameOfAnotherCase) {
  TempDrive t('T');
  t.Put("Film/Dune_Folder.TXT", "the user's");
  const std::string path = t.Win("FILM\\dune_folder.txt");  // the folder above found case-blind
  // The second write replaces the file made by the first. "Dune_Folder.TXT" is never taken as its
  // target.
  ASSERT_TRUE(zq::fs::WriteReplacingExactly(path.c_str(), "first"));
  ASSERT_TRUE(zq::fs::WriteReplacingExactly(path.c_str(), "second"));
  EXPECT_EQ(t.Get("Film/dune_folder.txt"), "second");
  EXPECT_EQ(t.Get("Film/Dune_Folder.TXT"), "the user's");
  EXPECT_EQ(zqtest::EntriesOf(t.Posix("Film")), (std::set<std::string>{"Dune_Folder.TXT", "dune_folder.txt"}));
  const struct {
    std::string path;
    DWORD error;
  } refused[] = {{t.Win("Gone\\dune_folder.txt"), ERROR_PATH_NOT_FOUND},
                 {t.Win("Film\\dune "), ERROR_INVALID_NAME},
                 {t.Win("Film\\"), ERROR_ACCESS_DENIED}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.path);
    SetLastError(0);
    EXPECT_FALSE(zq::fs::WriteReplacingExactly(r.path.c_str(), "x"));
    EXPECT_EQ(GetLastError(), r.error);
  }
  EXPECT_EQ(zqtest::EntriesOf(t.Posix("Film")), (std::set<std::string>{"Dune_Folder.TXT", "dune_folder.txt"}));
}

}  // namespace

TEST(ExactNames, APosixPathComesIntoTheWindowsViewOnlyWhereThatViewAddressesExactlyIt) {
  // Drive U maps a folder created from a name containing a backslash. The last case shows that the
  // mapped folder stands for the letter as a whole, and only the names below it are checked.
  zqtest::ScratchFolder odd("zqfs-odd\\drive");
  TempDrive t('T', "U=" + odd.path().string());
  struct Case {
    std::string posix;
    const char* view;     // none: refused
    const char* notHeld;  // the name refused
  };
  // "pro\g" is one POSIX name containing a backslash. Its view would be spelled like the real
  // pro/g beside it, so it is refused, and notHeld reports the first name the view cannot hold. A
  // final slash is dropped.
  const Case cases[] = {
      {t.Posix("pro/g"), "T:\\pro\\g", ""},
      {t.Posix("pro/g/"), "T:\\pro\\g", ""},
      {t.Posix("pro\\g"), nullptr, "pro\\g"},  // beside pro/g, which its view would name
      {t.Posix("pro\\g/Orvid.INI"), nullptr, "pro\\g"},
      {t.Posix("csv/weird\\name.csv"), nullptr, "weird\\name.csv"},
      {t.Posix("disk /x.csv"), nullptr, "disk "},
      {t.Posix("csv/blank.csv "), nullptr, "blank.csv "},
      {t.Posix("csv/dot."), nullptr, "dot."},
      {t.Posix("a:b"), nullptr, "a:b"},
      {odd.path().string() + "/Films", "U:\\Films", ""},  // the drive's own folder is its letter
  };
  // Both folders exist with a file inside, so a refusal cannot be explained by a missing entry.
  t.Put("pro/g/Orvid.INI", "the user's");
  t.Put("pro\\g/Orvid.INI", "the program's");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.posix);
    std::string notHeld;
    // notHeld receives the refused name, and stays empty when a view is given.
    const std::optional<std::string> view = zq::fs::ExactWindowsPath(c.posix, &notHeld);
    EXPECT_EQ(view, c.view ? std::optional<std::string>(c.view) : std::nullopt);
    EXPECT_EQ(notHeld, c.notHeld);
  }
  // What the view gives is the path itself again.
  DWORD error = 0;
  // ResolvePath of the view must give back the original POSIX path.
  EXPECT_EQ(zq::fs::ResolvePath(*zq::fs::ExactWindowsPath(t.Posix("pro/g/Orvid.INI")), &error),
            t.Posix("pro/g/Orvid.INI"));
}
