// The temporary files of replacing writes: one whose writer is gone is removed, one still held
// stays, in this process or another, and nothing else in the folder is touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TemporaryFile.h"
#include "zqplatform/files.h"
#include "zqtest/DriveMap.h"
#include "zqtest/FileBytes.h"
#include "zqtest/HoldingProcess.h"
#include "zqtest/KilledAtFirstNewByte.h"
#include "zqtest/LeftByAWriter.h"
#include "zqtest/ScratchFolder.h"
#include "zqtest/TreeContents.h"

namespace {

namespace fs = std::filesystem;
using zq::fs::RemoveLeftTemporaries;
using zq::fs::TemporaryFile;
using Start = TemporaryFile::Start;

constexpr const char* kLeft = ".~0123456789abcdef.tmp";

// The temporaries of the layer's pattern in a folder.
std::vector<std::string> TemporariesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const std::string& name : zqtest::EntriesOf(folder))
    if (zq::fs::IsReplacingTemporary(name)) names.push_back(name);
  return names;
}

// The folder at the POSIX path, held open for the temporary files made there.
zq::fs::OwnedDescriptor FolderAt(const std::string& posix) {
  return zq::fs::OwnedDescriptor(open(posix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

class LeftTemporaries : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(Folder()); }
  fs::path Folder() const { return scratch_ / "Films"; }
  std::string Posix() const { return Folder().string(); }

  zqtest::ScratchFolder scratch_{"left-temporaries"};
  zqtest::ScratchFolder outside_{"left-temporaries-outside"};
  zqtest::DriveMap drives_{"T=" + scratch_.path().string()};
};

TEST(ReplacingTemporaryName, OnlyTheLayersOwnPatternIsOne) {
  const std::map<std::string, bool> names = {
      {kLeft, true},
      {".~ffffffffffffffff.tmp", true},
      {".~abc.tmp", false},
      {".~0123456789ABCDEF.tmp", false},
      {".~0123456789abcdeg.tmp", false},
      {".~0123456789abcdef0.tmp", false},
      {".~0123456789abcdef.TMP", false},
      {"x.~0123456789abcdef.tmp", false},
      {".~0123456789abcdef.tmp.txt", false},
      {"~0123456789abcdef.tmp", false},
  };
  for (const auto& [name, ours] : names) EXPECT_EQ(zq::fs::IsReplacingTemporary(name), ours) << name;
}

TEST_F(LeftTemporaries, OneNobodyHoldsIsRemovedAndNothingElseIsTouched) {
  // Each holder of a pattern name that stays, and the user's entries of other kinds.
  const fs::path f = Folder();
  std::ofstream(outside_ / "user.txt") << "the user's file";
  std::ofstream(f / "film.mkv") << "film";
  std::ofstream(f / ".~abc.tmp") << "a user's own temporary";
  std::ofstream(f / ".~0123456789ABCDEF.tmp") << "upper-case digits";
  std::ofstream(f / ".~0123456789abcdef.tmp.txt") << "longer name";
  fs::create_symlink(outside_ / "user.txt", f / ".~1111111111111111.tmp");
  fs::create_symlink(outside_ / "gone.txt", f / ".~2222222222222222.tmp");
  fs::create_directory(f / ".~3333333333333333.tmp");
  std::ofstream(f / ".~3333333333333333.tmp" / "inside.txt") << "inside";
  fs::create_hard_link(outside_ / "user.txt", f / ".~4444444444444444.tmp");
  ASSERT_EQ(mkfifo((f / ".~5555555555555555.tmp").c_str(), 0600), 0);
  TemporaryFile named, unnamed;
  ASSERT_TRUE(named.Create(FolderAt(Posix()).get(), Start::Named));
  ASSERT_TRUE(unnamed.Create(FolderAt(Posix()).get(), Start::Unnamed));
  ASSERT_TRUE(unnamed.Name());
  // A pattern file held by a plain lock of this process, as a writer of another build holds it.
  zqtest::PutAsLeftByAWriter(f / ".~6666666666666666.tmp", "held");
  const int holder = open((f / ".~6666666666666666.tmp").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  const auto kept = zqtest::Tree(scratch_.path());
  const auto outside = zqtest::Tree(outside_.path());
  zqtest::PutAsLeftByAWriter(f / kLeft, std::string(1 << 20, 'x'));

  ASSERT_TRUE(RemoveLeftTemporaries("T:\\Films"));
  EXPECT_EQ(zqtest::Tree(scratch_.path()), kept);
  EXPECT_EQ(zqtest::Tree(outside_.path()), outside);

  // Released, the same file is left, and goes.
  close(holder);
  ASSERT_TRUE(RemoveLeftTemporaries("t:\\films\\"));
  EXPECT_FALSE(fs::exists(f / ".~6666666666666666.tmp"));
  EXPECT_TRUE(fs::exists(f / named.name()));
  EXPECT_TRUE(fs::exists(f / unnamed.name()));
}

TEST_F(LeftTemporaries, AUsersFileOfAWritersNameStaysUnlessItStandsAsAWriterLeavesIt) {
  constexpr uid_t kNobody = 65534;
  auto withMode = [](mode_t mode) {
    return [mode](const fs::path& file) {
      std::ofstream(file) << "the user's";
      fs::permissions(file, static_cast<fs::perms>(mode));
    };
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path& file)> make;
    bool removed;
  };
  const Case cases[] = {
      {"the user's, mode 0600, one name", withMode(0600), true},
      {"mode 0644", withMode(0644), false},
      {"read-only", withMode(0400), false},
      {"mode 0700", withMode(0700), false},
      {"mode 0666", withMode(0666), false},
      {"another user's", [&](const fs::path& file) {
         withMode(0600)(file);
         ASSERT_EQ(chown(file.c_str(), kNobody, kNobody), 0);
       }, false},
      {"with a second name beside it", [&](const fs::path& file) {
         withMode(0600)(file);
         fs::create_hard_link(file, file.parent_path() / "second name.txt");
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    c.make(Folder() / kLeft);
    EXPECT_EQ(zq::fs::IsReplacingTemporaryIn("T:\\Films", kLeft), c.removed);
    const auto before = zqtest::Tree(scratch_.path());
    ASSERT_TRUE(RemoveLeftTemporaries("T:\\Films"));
    auto after = before;
    if (c.removed) after.erase(std::string("Films/") + kLeft);
    EXPECT_EQ(zqtest::Tree(scratch_.path()), after);
  }
}

TEST_F(LeftTemporaries, AWritersFileIsTheUsersOfModeSixHundredWhateverTheUmaskAndAWriteGivesTheTargetsMode) {
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}}) {
    const mode_t before = umask(mask);
    for (const Start start : {Start::Named, Start::Unnamed}) {
      SCOPED_TRACE("umask " + std::to_string(mask) + (start == Start::Named ? ", named start" : ", unnamed start"));
      TemporaryFile file;
      ASSERT_TRUE(file.Create(FolderAt(Posix()).get(), start));
      ASSERT_TRUE(file.Name());
      struct stat st {};
      ASSERT_EQ(lstat((Folder() / file.name()).c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 07777, 0600u);
      EXPECT_EQ(st.st_uid, geteuid());
      EXPECT_EQ(st.st_nlink, 1u);
      EXPECT_TRUE(zq::fs::IsReplacingTemporaryIn("T:\\Films", file.name()));
    }
    // A new file written whole takes the mode of a new file, an existing one keeps its own.
    fs::remove(Folder() / "new.txt");
    ASSERT_TRUE(zq::fs::WriteReplacing("T:\\Films\\new.txt", "new"));
    EXPECT_EQ(static_cast<mode_t>(fs::status(Folder() / "new.txt").permissions()), 0666 & ~mask);
    fs::permissions(Folder() / "new.txt", static_cast<fs::perms>(0640));
    ASSERT_TRUE(zq::fs::WriteReplacing("T:\\Films\\new.txt", "newer"));
    EXPECT_EQ(static_cast<mode_t>(fs::status(Folder() / "new.txt").permissions()), 0640u);
    umask(before);
  }
}

TEST_F(LeftTemporaries, OneHeldInAnotherProcessStaysUntilThatProcessIsKilled) {
  for (const Start start : {Start::Named, Start::Unnamed}) {
    SCOPED_TRACE(start == Start::Named ? "named start" : "unnamed start");
    const std::string folder = Posix();
    zqtest::HoldingProcess writer([&folder, start] {
      static std::unique_ptr<TemporaryFile> held;
      held = std::make_unique<TemporaryFile>();
      return held->Create(FolderAt(folder).get(), start) && held->Name() && write(held->descriptor(), "new", 3) == 3;
    });
    ASSERT_TRUE(writer.holding());
    const std::vector<std::string> made = TemporariesIn(Folder());
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(RemoveLeftTemporaries("T:\\Films"));
    EXPECT_EQ(TemporariesIn(Folder()), made);
    ASSERT_TRUE(writer.Kill());
    EXPECT_EQ(TemporariesIn(Folder()), made) << "killed, the writer left its file";
    ASSERT_TRUE(RemoveLeftTemporaries("T:\\Films"));
    EXPECT_EQ(TemporariesIn(Folder()), std::vector<std::string>{});
  }
}

TEST_F(LeftTemporaries, AProgramTheWriterStartsDoesNotKeepItsLock) {
  // The writer holds its file, then becomes another program (cat, reading a pipe this test
  // holds): the process lives on, but the file's writer is gone.
  int ready[2], input[2];
  ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  const std::string folder = Posix();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TemporaryFile held;
    const char ok = held.Create(FolderAt(folder).get(), Start::Named) ? '1' : '0';
    (void)!write(ready[1], &ok, 1);
    dup2(input[0], STDIN_FILENO);
    execlp("cat", "cat", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  close(ready[1]);
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, '1');
  // The pipe's end closes at the exec: end of file once the child runs cat.
  ASSERT_EQ(read(ready[0], &ok, 1), 0);
  close(ready[0]);
  ASSERT_EQ(TemporariesIn(Folder()).size(), 1u);
  ASSERT_TRUE(RemoveLeftTemporaries("T:\\Films"));
  EXPECT_EQ(TemporariesIn(Folder()), std::vector<std::string>{});
  close(input[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "cat ran and ended at the end of its input";
}

TEST_F(LeftTemporaries, AWriterRacingACleanerNeverLosesItsFile) {
  // Files of the named start have their name a moment before their lock: a cleaner that takes
  // one then removes it, and the writer makes another.
  std::atomic<bool> writing{true};
  std::thread cleaner([&] {
    while (writing) RemoveLeftTemporaries(Posix().c_str());
  });
  constexpr int kWriters = 4, kWrites = 300;
  std::vector<std::thread> writers;
  std::atomic<int> failed{0};
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int n = 0; n < kWrites; ++n) {
        TemporaryFile file;
        const std::string bytes = "writer " + std::to_string(w) + " write " + std::to_string(n);
        const std::string target = "target" + std::to_string(w);
        if (!file.Create(FolderAt(Posix()).get(), n % 2 ? Start::Named : Start::Unnamed) ||
            write(file.descriptor(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            !file.RenameOver(target, false) || zqtest::FileBytes(Folder() / target) != bytes) {
          ++failed;
        }
      }
    });
  }
  for (std::thread& t : writers) t.join();
  writing = false;
  cleaner.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(TemporariesIn(Folder()), std::vector<std::string>{});
}

TEST_F(LeftTemporaries, AWriteKilledAtItsFirstNewByteIsUndoneByTheNextWriteIntoTheFolder) {
  // Named: the killed writer's file as a file system without unnamed files leaves it.
  // Replacing: the whole replacing write, which leaves nothing where the file system can make
  // unnamed files.
  const std::string big(8 << 20, 'n');
  struct Case {
    const char* what;
    std::function<void(const std::string& folder)> write;
  };
  const Case cases[] = {
      {"named",
       [&big](const std::string& folder) {
         TemporaryFile file;
         if (!file.Create(FolderAt(folder).get(), Start::Named)) return;
         for (std::string_view rest = big; !rest.empty();) {
           const ssize_t n = write(file.descriptor(), rest.data(), rest.size());
           if (n <= 0) return;
           rest.remove_prefix(static_cast<size_t>(n));
         }
       }},
      {"replacing", [&big](const std::string& folder) { zq::fs::WriteReplacing((folder + "/back.aai").c_str(), big); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zqtest::ScratchFolder scratch("killed-write");
    const fs::path folder = scratch / "Films";
    fs::create_directories(folder);
    std::ofstream(folder / "back.aai") << "old background";
    std::ofstream(folder / "film.mkv") << "film";
    const auto before = zqtest::Tree(scratch.path());

    ASSERT_TRUE(zqtest::KilledAtFirstNewByte([&] { c.write(folder.string()); }));
    EXPECT_EQ(zqtest::FileBytes(folder / "back.aai"), "old background");

    ASSERT_TRUE(zq::fs::WriteReplacing((folder / "dune_folder.txt").string().c_str(), "icon_path = back.aai\r\n"));
    auto after = before;
    after["Films/dune_folder.txt"] = zqtest::FileInTree("icon_path = back.aai\r\n");
    EXPECT_EQ(zqtest::Tree(scratch.path()), after);
  }
}

TEST_F(LeftTemporaries, TheFirstWriteIntoAFolderCleansItAndLaterWritesDoNotListItAgain) {
  zqtest::PutAsLeftByAWriter(Folder() / kLeft, "left");
  ASSERT_TRUE(zq::fs::WriteReplacing("T:\\Films\\a.txt", "a"));
  EXPECT_FALSE(fs::exists(Folder() / kLeft));
  zqtest::PutAsLeftByAWriter(Folder() / kLeft, "left later");
  ASSERT_TRUE(zq::fs::WriteReplacing("T:\\Films\\b.txt", "b"));
  EXPECT_TRUE(fs::exists(Folder() / kLeft)) << "the folder was cleaned once already";
  ASSERT_TRUE(RemoveLeftTemporaries("T:\\Films"));
  EXPECT_FALSE(fs::exists(Folder() / kLeft));
}

TEST_F(LeftTemporaries, APathThatNamesNoFolderIsRefusedWithItsReason) {
  std::ofstream(Folder() / "film.mkv") << "film";
  struct Case {
    const char* path;
    DWORD error;
  };
  const Case cases[] = {
      {"T:\\Films\\film.mkv", ERROR_DIRECTORY},
      {"T:\\Gone", ERROR_FILE_NOT_FOUND},
      {"T:\\Gone\\Deeper", ERROR_PATH_NOT_FOUND},
      {nullptr, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "null");
    SetLastError(0);
    EXPECT_FALSE(RemoveLeftTemporaries(c.path));
    EXPECT_EQ(GetLastError(), c.error);
  }
}

}  // namespace
