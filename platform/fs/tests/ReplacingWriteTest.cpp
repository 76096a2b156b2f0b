/*
 * Checks that every whole-file writer (WriteReplacing with either link policy, CopyFileA, and a
 * held root's Write and Copy) replaces a target name whole or refuses it, and never writes through
 * a link or a second name except where AtLink::Follow asks for it. The table test builds one
 * target shape per row in a temporary drive, runs each writer on fresh fixtures, and compares the
 * error, the target's kind, bytes and mode, the folder's entries, the source and an outside tree
 * with the row's expected Outcome. The other two tests cover share modes held by open handles, and
 * a file the running user may not write inside that user's own folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "zqplatform/files.h"
#include "zqplatform/folderlock.h"
#include "zqplatform/heldroot.h"
#include "zqtest/FileBytes.h"
#include "zqtest/NotAFile.h"
#include "zqtest/OrdinaryUser.h"
#include "zqtest/ScratchFolder.h"
#include "zqtest/SmallVolume.h"
#include "zqtest/TempDrive.h"
#include "zqtest/TreeContents.h"

namespace {

namespace fs = std::filesystem;
using zq::fs::AtLink;

enum class Kind { Missing, File, Link, Folder, NotAFile };

// symlink_status reports a link as itself, so a dangling link or a link to a folder gives Link;
// the link test must come before the folder and existence tests.
Kind KindOf(const fs::path& p) {
  const fs::file_status st = fs::symlink_status(p);
  if (fs::is_symlink(st)) return Kind::Link;
  if (fs::is_directory(st)) return Kind::Folder;
  if (!fs::exists(st)) return Kind::Missing;
  return fs::is_regular_file(st) ? Kind::File : Kind::NotAFile;
}

// stat follows links, so a Follow row reads the mode of the file the link leads to; a failed stat
// gives 0, the same value an Outcome uses for "not checked".
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The umask can only be read by setting it, so it is set to 0 and restored at once; with umask 022
// this gives 0666 & ~022 = 0644.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

const std::string kOld = "old bytes";
const std::string kOutside = "outside bytes";
// Distinct from a fresh file's mode and from kSourceMode, so a test can tell whether a mode was
// kept, copied or newly made.
constexpr mode_t kOldMode = 0640;
constexpr mode_t kSourceMode = 0604;

enum Writer { kReplace, kFollow, kCopy, kHeldWrite, kHeldCopy, kWriters };
const char* const kWriterNames[] = {"WriteReplacing Replace", "WriteReplacing Follow", "CopyFileA", "HeldRoot Write",
                                    "HeldRoot Copy"};
// A held root's writers fail and succeed as the calls by path they stand for.
constexpr int kColumns = kHeldWrite;
// Maps the held writers onto the column of the call by path they match: kHeldWrite (3) gives
// kReplace (0) and kHeldCopy (4) gives kCopy (2), so a row needs only three outcomes.
int ColumnOf(int writer) { return writer == kHeldWrite ? kReplace : writer == kHeldCopy ? kCopy : writer; }

// The writer's write of bytes (or of the source's) to target, below root (Windows-view paths).
bool Written(int writer, const std::string& root, const std::string& source, const std::string& target,
             std::string_view bytes) {
  // failIfExists is false, so an existing target is replaced rather than refused.
  if (writer == kCopy) return CopyFileA(source.c_str(), target.c_str(), false);
  if (writer == kHeldWrite || writer == kHeldCopy) {
    // Each held write takes its own lock on the root. A lock that cannot be taken fails the write
    // without setting a particular error.
    const std::unique_ptr<zq::fs::FolderLock> lock = zq::fs::FolderLock::Take(root.c_str());
    if (!lock) return false;
    // Declared after lock, so the held root is destroyed before the lock it borrows.
    const zq::fs::HeldRoot held(*lock, root);
    return writer == kHeldCopy ? held.Copy(source.c_str(), target) : held.Write(target, bytes);
  }
  return zq::fs::WriteReplacing(target.c_str(), bytes, writer == kFollow ? AtLink::Follow : AtLink::Replace);
}

// What a writer leaves: its error (0 for success), the target's kind, its bytes (the payload
// when null), its permission bits (0: not checked), and whether the outside "file.txt" now
// holds the payload (else the outside tree stays as it was).
struct Outcome {
  DWORD error;
  Kind kind;
  const std::string* bytes;
  mode_t mode;
  // Defaults to false, so only the Follow row through a link to the outside file sets it.
  bool outsideFileWritten = false;
};

// One target shape: make builds it at the target's POSIX path, given the outside folder.
// onSmallVolume runs the row on a small tmpfs mounted as V:, and outcome is indexed by ColumnOf.
struct Case {
  const char* what;
  std::function<void(const fs::path& target, const fs::path& outside)> make;
  bool onSmallVolume;
  const char* targetRel;
  Outcome outcome[kColumns];
};

TEST(ReplacingWrite, EachWriterReplacesTheNameWholeAndNeverWritesThroughItOrOutside) {
  const mode_t fresh = NewFileMode();
  // 131072 bytes of 'n' (128 << 10).
  const std::string payload(128 << 10, 'n');
  // A null bytes pointer in an Outcome stands for the payload, which cannot be addressed from the
  // table.
  const std::string* const kPayload = nullptr;
  auto oldFile = [](const fs::path& target, const fs::path&) {
    std::ofstream(target, std::ios::binary) << kOld;
    fs::permissions(target, static_cast<fs::perms>(kOldMode));
  };
  // A new file gets the umask mode, a copied new file gets the source's 0604, and a replaced
  // existing file keeps its 0640.
  const Outcome replaced{0, Kind::File, kPayload, fresh};
  const Outcome copied{0, Kind::File, kPayload, kSourceMode};
  const Outcome kept{0, Kind::File, kPayload, kOldMode};
  const Outcome notAFile{ERROR_CANT_ACCESS_FILE, Kind::NotAFile, nullptr, 0};
  // In the link row, Follow writes the outside file.txt and leaves the link. In the hard-link row,
  // the rename gives target.txt new bytes while hard.txt keeps the old ones; the outside-tree
  // check confirms this.
  const Case cases[] = {
      {"new file", [](const fs::path&, const fs::path&) {}, false, "target.txt", {replaced, replaced, copied}},
      {"existing file", oldFile, false, "target.txt", {kept, kept, kept}},
      {"link to a file outside",
       [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "file.txt", t); }, false, "target.txt",
       {replaced, {0, Kind::Link, kPayload, kOldMode, true}, copied}},
      {"dangling link", [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "gone.txt", t); }, false,
       "target.txt", {replaced, replaced, copied}},
      {"hard link with an outside name",
       [](const fs::path& t, const fs::path& o) { fs::create_hard_link(o / "hard.txt", t); }, false, "target.txt",
       {kept, kept, kept}},
      {"link to a folder", [](const fs::path& t, const fs::path& o) { fs::create_directory_symlink(o / "dir", t); },
       false, "target.txt",
       {replaced, {ERROR_ACCESS_DENIED, Kind::Link, nullptr, 0}, copied}},
      {"folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, false, "target.txt",
       {{ERROR_ACCESS_DENIED, Kind::Folder, nullptr, 0},
        {ERROR_ACCESS_DENIED, Kind::Folder, nullptr, 0},
        {ERROR_ACCESS_DENIED, Kind::Folder, nullptr, 0}}},
      {"read-only file",
       [](const fs::path& t, const fs::path&) {
         std::ofstream(t, std::ios::binary) << kOld;
         // With no write bit the file has the read-only attribute, so every writer refuses it with
         // error 5 whoever the user is.
         fs::permissions(t, static_cast<fs::perms>(0444));
       },
       false, "target.txt",
       {{ERROR_ACCESS_DENIED, Kind::File, &kOld, 0444},
        {ERROR_ACCESS_DENIED, Kind::File, &kOld, 0444},
        {ERROR_ACCESS_DENIED, Kind::File, &kOld, 0444}}},
      {"FIFO", [](const fs::path& t, const fs::path&) { zqtest::PlaceAt(zqtest::NotAFile::Fifo, t); }, false,
       "target.txt", {notAFile, notAFile, notAFile}},
      {"socket", [](const fs::path& t, const fs::path&) { zqtest::PlaceAt(zqtest::NotAFile::Socket, t); }, false,
       "target.txt", {notAFile, notAFile, notAFile}},
      {"link to a device",
       [](const fs::path& t, const fs::path&) { zqtest::PlaceAt(zqtest::NotAFile::LinkToNull, t); }, false,
       "target.txt", {replaced, {ERROR_CANT_ACCESS_FILE, Kind::Link, nullptr, 0}, copied}},
      {"missing folder", [](const fs::path&, const fs::path&) {}, false, "nofolder\\target.txt",
       {{ERROR_PATH_NOT_FOUND, Kind::Missing, nullptr, 0},
        {ERROR_PATH_NOT_FOUND, Kind::Missing, nullptr, 0},
        {ERROR_PATH_NOT_FOUND, Kind::Missing, nullptr, 0}}},
      {"full disk", oldFile, true, "target.txt",
       {{ERROR_DISK_FULL, Kind::File, &kOld, kOldMode},
        {ERROR_DISK_FULL, Kind::File, &kOld, kOldMode},
        {ERROR_DISK_FULL, Kind::File, &kOld, kOldMode}}},
  };

  // Each row runs once per writer with a new drive, outside folder and source, so no writer sees
  // another's result.
  for (const Case& c : cases) {
    for (int w = 0; w < kWriters; ++w) {
      SCOPED_TRACE(std::string(c.what) + " / " + kWriterNames[w]);
      zqtest::SmallVolume volume;
      // The rows on a small volume come last.
      if (c.onSmallVolume && !volume.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs mount rights)";
      // Maps T: and, for small-volume rows, also V:; the source always stays on T:, so CopyFileA
      // there reads from one volume and writes to another.
      zqtest::TempDrive drive('T', c.onSmallVolume ? "V=" + volume.folder() : std::string());
      const fs::path root = c.onSmallVolume ? fs::path(volume.folder()) : fs::path(drive.folder());
      const std::string win = std::string(c.onSmallVolume ? "V:\\" : "T:\\") + c.targetRel;
      // On POSIX only '/' separates names, so for "nofolder\\target.txt" filename() keeps the
      // whole text. The target then names an entry that never exists, which the Missing outcome
      // expects.
      const fs::path target = root / fs::path(std::string(c.targetRel)).filename();

      // file.txt is what a followed link leads to, hard.txt is the hard link's other name, and dir
      // is the folder a link points at.
      zqtest::ScratchFolder outside("zqout");
      std::ofstream(outside / "file.txt", std::ios::binary) << kOutside;
      fs::permissions(outside / "file.txt", static_cast<fs::perms>(kOldMode));
      std::ofstream(outside / "hard.txt", std::ios::binary) << kOld;
      fs::permissions(outside / "hard.txt", static_cast<fs::perms>(kOldMode));
      fs::create_directories(outside / "dir");
      std::ofstream(outside / "dir" / "inner.txt", std::ios::binary) << "inner";
      const std::string sourceRel = "source.bin";
      const fs::path source = fs::path(drive.folder()) / sourceRel;
      std::ofstream(source, std::ios::binary) << payload;
      fs::permissions(source, static_cast<fs::perms>(kSourceMode));
      c.make(target, outside.path());
      // Both snapshots are taken after make, so entries the row itself created count as already
      // present.
      std::map<std::string, std::string> outsideAfter = zqtest::Tree(outside.path());
      std::set<std::string> entriesBefore = zqtest::EntriesOf(root);

      // Clears the last error so a stale value cannot match an expected error.
      SetLastError(0);
      const bool ok = Written(w, c.onSmallVolume ? "V:\\" : "T:\\", drive.Win(sourceRel), win, payload);

      const Outcome& want = c.outcome[ColumnOf(w)];
      EXPECT_EQ(ok, want.error == 0);
      if (want.error != 0) {
        EXPECT_EQ(GetLastError(), want.error);
      }
      EXPECT_EQ(KindOf(target), want.kind);
      // For the Follow row, the target is a link and the bytes are read through it from the
      // outside file.
      if (want.kind == Kind::File || want.outsideFileWritten) {
        const std::string bytes = zqtest::FileBytes(target);
        EXPECT_TRUE(bytes == (want.bytes ? *want.bytes : payload)) << bytes.size() << " bytes: " << bytes.substr(0, 16);
      }
      if (want.mode != 0) {
        EXPECT_EQ(ModeOf(target), want.mode);
      }
      // Nothing but the target beside it: no temporary file stays.
      if (want.kind != Kind::Missing) entriesBefore.insert(target.filename().string());
      EXPECT_EQ(zqtest::EntriesOf(root), entriesBefore);
      EXPECT_TRUE(zqtest::FileBytes(source) == payload);
      // Only the Follow-through-link row expects the outside file to hold the payload; every other
      // row expects the outside tree unchanged.
      if (want.outsideFileWritten) outsideAfter["file.txt"] = zqtest::FileInTree(payload);
      EXPECT_EQ(zqtest::Tree(outside.path()), outsideAfter);
      if (want.outsideFileWritten) {
        // Writing through the link keeps the outside file's own 0640 rather than giving it a new
        // mode.
        EXPECT_EQ(ModeOf(outside / "file.txt"), kOldMode);
      }
    }
  }
}

TEST(ReplacingWrite, AReaderKeepsTheOldFileAndAnUnsharedOpenRefusesTheWrite) {
  zqtest::TempDrive t('T');
  t.Put("settings.ini", kOld);
  // FILE_SHARE_DELETE lets the rename over this open file go ahead.
  HANDLE reader = CreateFileA(t.Win("settings.ini").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              OPEN_EXISTING, 0);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  // The upper-case name resolves case-blind to the existing settings.ini, so it is replaced rather
  // than created beside it.
  ASSERT_TRUE(zq::fs::WriteReplacing(t.Win("SETTINGS.INI").c_str(), "new"));
  EXPECT_EQ(t.Get("settings.ini"), "new");
  char buffer[16] = {};
  DWORD read = 0;
  // The reader keeps the old file it opened; only the name now leads to the new one.
  ASSERT_TRUE(ReadFile(reader, buffer, sizeof buffer, &read));
  EXPECT_EQ(std::string(buffer, read), kOld);
  CloseHandle(reader);

  // Without FILE_SHARE_DELETE this handle blocks the replacing rename, so the write fails and the
  // bytes stay "new".
  HANDLE holder = CreateFileA(t.Win("settings.ini").c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(zq::fs::WriteReplacing(t.Win("settings.ini").c_str(), "newer"));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(t.Get("settings.ini"), "new");
  CloseHandle(holder);
  // Neither the successful write nor the refused one leaves a temporary file.
  EXPECT_EQ(zqtest::EntriesOf(t.folder()), (std::set<std::string>{"settings.ini"}));
}

TEST(ReplacingWrite, AFileTheUserMayNotWriteIsRefusedInTheUsersOwnFolderAndKeepsItsBytesAndOwner) {
  constexpr uid_t kNobody = 65534;
  zqtest::TempDrive t('T');
  // Mode 0701 lets other users pass through the drive folder but not list it or write in it.
  fs::permissions(t.folder(), fs::perms::owner_all | fs::perms::others_exec);
  t.Put("probe", "");
  fs::permissions(t.Posix("probe"), fs::perms::none);
  // The user's own folder, with the user's own file and source, and root's 0644 file.
  t.Put("mine/own.txt", kOld);
  t.Put("mine/source.bin", "source");
  t.Put("mine/roots.txt", kOld);
  fs::permissions(t.Posix("mine/roots.txt"), static_cast<fs::perms>(0644));
  // The folder and the user's files belong to uid 65534, while roots.txt stays with the running
  // user (uid 0, as checked below).
  for (const char* rel : {"mine", "mine/own.txt", "mine/source.bin"}) ASSERT_EQ(chown(t.Posix(rel).c_str(), kNobody, kNobody), 0);
  const std::set<std::string> entries = zqtest::EntriesOf(t.Posix("mine"));

  const zqtest::OrdinaryUser user(t.Posix("probe"));
  if (!user.Refused().empty()) GTEST_SKIP() << "needs a user without root's rights: " << user.Refused();
  for (int w = 0; w < kWriters; ++w) {
    SCOPED_TRACE(kWriterNames[w]);
    auto write = [&](const std::string& target) {
      return Written(w, t.Win("mine"), t.Win("mine\\source.bin"), t.Win(target), "new");
    };
    SetLastError(0);
    // The user could rename over roots.txt inside a folder it owns, yet each writer refuses a file
    // the user cannot open for writing.
    EXPECT_FALSE(write("mine\\roots.txt"));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(t.Get("mine/roots.txt"), kOld);
    struct stat st {};
    ASSERT_EQ(stat(t.Posix("mine/roots.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // The user's own file beside it is written.
    EXPECT_TRUE(write("mine\\own.txt"));
    // The successful write of own.txt leaves the same entries: the same name replaced, and no
    // temporary file.
    EXPECT_EQ(zqtest::EntriesOf(t.Posix("mine")), entries);
  }
}

}  // namespace
